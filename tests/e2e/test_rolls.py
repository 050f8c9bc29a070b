# SPDX-License-Identifier: MIT
"""Rolls in each window with every input at its start value: the die pictures on screen are, pixel
for pixel, the files of the faces rolled, and the target picture, the level field and (in window 3)
the detection label agree with those faces as the window's rule says.

The level field is not read as text. Instead each level must always look the same and different
levels must look different, and level 0 must look like the "0" the field shows at the start.
"""

import time

import layout
from e2e_case import EndToEndTest

SURFACE, AIR, MISC = layout.SURFACE, layout.AIR, layout.MISC
ROLLS_PER_WINDOW = 3


def ladder_levels(total):
    """The levels the gunnery and air ladders allow for a total: rows -2 to 0 go by a hidden die."""
    if total <= -3:
        return {0}
    if total <= 0:
        return {0, 1}
    return {min(total, 4)}


class WindowRule:
    """What one window's rule makes of the two dice when every input is at its start value."""

    def __init__(self, name, switch, target_set, plain, bonus, first_pause_seconds, longest_roll_seconds):
        self.name = name
        self.switch = switch
        self.target_set = target_set
        self.plain = plain
        # At the start values, the total is red - blue + bonus (gunnery: range 0 and speed 0 give +2).
        self.bonus = bonus
        self.first_pause_seconds = first_pause_seconds
        self.longest_roll_seconds = longest_roll_seconds

    def allowed(self, red, blue):
        """(detected, level) pairs the rule allows for these dice."""
        total = red - blue + self.bonus
        if self.target_set == "sub":
            return {(False, 0)} if total <= -3 else {(True, max(0, min(total, 4)))}
        return {(True, level) for level in ladder_levels(total)}

    def pictures(self):
        names = [f"{self.target_set}_h{n}" for n in range(1, 5)] + [f"{self.target_set}_m{n}" for n in range(1, 5)]
        return names + (["sub1"] if self.target_set == "sub" else [])

    @staticmethod
    def shown(picture):
        """(detected, level) that a target picture stands for."""
        if picture == "sub1":
            return (False, 0)
        kind, number = picture.rsplit("_", 1)[1][0], int(picture[-1])
        return (True, number if kind == "h" else 0)


RULES = {
    SURFACE: WindowRule("gunnery", None, "ship", "ship0", bonus=2, first_pause_seconds=1.3,
                        longest_roll_seconds=4.5),
    AIR: WindowRule("air-to-air", 50, "aircraft", "aircraft0", bonus=0, first_pause_seconds=1.4,
                    longest_roll_seconds=4.4),
    MISC: WindowRule("anti-submarine", 51, "sub", "sub0", bonus=0, first_pause_seconds=0.6,
                     longest_roll_seconds=3.2),
}


class RollTest(EndToEndTest):
    screen_size = (1024, 768)

    def matching(self, screen, rectangle, pictures):
        """Names of the pictures that the screen shows, pixel for pixel, from the control's corner."""
        x, y, _width, _height = rectangle
        return [name for name, picture in pictures.items()
                if screen.crop(x, y, picture.width, picture.height) == picture]

    def one_face(self, screen, rectangle, faces, what):
        shown = self.matching(screen, rectangle, faces)
        self.assertEqual(len(shown), 1, f"{what}: faces matching the screen: {shown}")
        return int(shown[0][-1])

    def check_rolls(self, window_id):
        rule = RULES[window_id]
        panel = layout.PANELS[window_id]
        red_faces = {f"red{n}": self.picture(f"red{n}") for n in range(1, 7)}
        blue_faces = {f"blue{n}": self.picture(f"blue{n}") for n in range(1, 7)}
        targets = {name: self.picture(name) for name in rule.pictures()}

        running = self.start()
        if rule.switch is not None:
            running.click_control(SURFACE, layout.SWITCH_BUTTONS[rule.switch][1])
            running.wait_until_visible(window_id)
        running.move_pointer_away()
        # Every window starts with window 1's blank dice and its own plain target.
        starting = {"red0": panel.red_die, "blue0": panel.blue_die, rule.plain: panel.target}
        screen = self.wait_for_screen(
            running, window_id, lambda shot: all(
                self.matching(shot, area, {name: self.picture(name)}) for name, area in starting.items()),
            "the starting pictures")

        level_looks = {0: screen.crop(*panel.level)}
        detection_looks = {False: screen.crop(*panel.detection)} if panel.detection else {}
        # The rule's last steps: the level field, and in window 3 the detection label.
        ending = [panel.level] + ([panel.detection] if panel.detection else [panel.target])

        for roll in range(ROLLS_PER_WINDOW):
            with self.subTest(roll=roll):
                before = [screen.crop(*area) for area in ending]
                running.click_control(window_id, panel.roll)
                pressed = time.monotonic()
                running.move_pointer_away()

                # The dice show while the first cue's pause still runs. Looked at only once the new
                # faces have had time to be painted, as the old ones would pass as well.
                self.sleep_until(pressed + 0.3)
                during = self.wait_for_screen(
                    running, window_id, lambda shot: self.matching(shot, panel.red_die, red_faces)
                    and self.matching(shot, panel.blue_die, blue_faces),
                    "dice during the first pause", deadline=pressed + rule.first_pause_seconds)
                red = self.one_face(during, panel.red_die, red_faces, "red die during the first pause")
                blue = self.one_face(during, panel.blue_die, blue_faces, "blue die during the first pause")

                screen = self.wait_for_end(running, window_id, ending, before, pressed + rule.longest_roll_seconds + 1)
                self.assertEqual(self.one_face(screen, panel.red_die, red_faces, "red die"), red)
                self.assertEqual(self.one_face(screen, panel.blue_die, blue_faces, "blue die"), blue)
                shown = self.matching(screen, panel.target, targets)
                self.assertEqual(len(shown), 1, f"target pictures matching the screen: {shown}")
                detected, level = rule.shown(shown[0])
                self.assertIn((detected, level), rule.allowed(red, blue),
                              f"{rule.name}: red {red}, blue {blue}, picture {shown[0]}")
                self.assert_looks_consistent(level_looks, level, screen.crop(*panel.level), "level field")
                if panel.detection:
                    self.assert_looks_consistent(detection_looks, detected, screen.crop(*panel.detection),
                                                 "detection label")

    def wait_for_screen(self, running, window_id, condition, what, deadline=None):
        """The window's picture once `condition` holds for it; the screen may take a moment to
        settle, the more so on a busy machine."""
        deadline = deadline or time.monotonic() + 5
        while True:
            shot = running.capture(window_id)
            if condition(shot):
                return shot
            if time.monotonic() > deadline:
                self.fail(f"the screen never showed {what}")
            time.sleep(0.05)

    def wait_for_end(self, running, window_id, areas, before, deadline):
        """Waits until one of the areas that a roll sets last has changed, or until the longest roll
        is surely over (the outcome may repeat the last one), and for tooltips to go; returns the
        window's picture then."""
        while time.monotonic() < deadline:
            screen = running.capture(window_id)
            if any(screen.crop(*area) != old for area, old in zip(areas, before)):
                break
            time.sleep(0.05)
        # Both last steps painted, and the roll button's tooltip gone with the pointer.
        time.sleep(0.3)
        self.screen.wait_for(lambda: len(self.screen.display.viewable_windows()) == 1, 5, "tooltips to go")
        return running.capture(window_id)

    def assert_looks_consistent(self, looks, value, look, what):
        """The same value always looks the same, and different values look different."""
        if value in looks:
            self.assertEqual(look, looks[value], f"{what} for {value} looks unlike before")
        else:
            for other, other_look in looks.items():
                self.assertNotEqual(look, other_look, f"{what} for {value} looks like that for {other}")
            looks[value] = look

    def test_gunnery_rolls_in_window_1(self):
        self.check_rolls(SURFACE)

    def test_air_to_air_rolls_in_window_2(self):
        self.check_rolls(AIR)

    def test_anti_submarine_rolls_in_window_3(self):
        self.check_rolls(MISC)
