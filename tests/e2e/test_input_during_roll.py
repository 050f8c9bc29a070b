# SPDX-License-Identifier: MIT
"""Input given while a roll plays out waits for the roll's end and is then handled in the order it
was given. Every roll here is gunnery at firepower 20: level 4, the guns and four hits, 4500 ms of
pauses, so a roll's end is known without looking."""

import time

import layout
from e2e_case import ListeningTest
from xdisplay import MapWatcher

SURFACE, AIR = layout.SURFACE, layout.AIR
ROLL = layout.PANELS[SURFACE].roll
ROLL_SECONDS = 4.5
GUNNERY_LEVEL_4 = [("Guns", 1300)] + [("GunHit", 800)] * 4
SOUNDS = ["Guns", "GunHit"]
# A pause may end a millisecond early; anything handled during the roll would come seconds early.
EARLY_SECONDS = 0.05


class GunneryRollTest(ListeningTest):
    """Window 1 set for gunnery at firepower 20, its sound captured."""

    def setUp(self):
        super().setUp()
        self.running, self.capture = self.start_listening()
        self.running.choose_last_item(SURFACE, layout.FIREPOWER)

    def press_roll(self):
        self.running.click_control(SURFACE, ROLL)
        return time.monotonic()

    def close_and_listen(self, window_id, rolls):
        self.running.request_close(window_id)
        self.assertEqual(self.running.wait_for_exit(timeout=10), 0)
        self.assert_rolls_heard(self.heard(self.capture, SOUNDS), [GUNNERY_LEVEL_4] * rolls)


class InputDuringRollTest(GunneryRollTest):
    screen_size = (1024, 768)

    def test_second_press_plays_a_second_full_roll_after_the_first(self):
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.5)
        # The roll button has the focus since the click, so Space presses it again.
        self.screen.display.key("space")
        self.sleep_until(pressed + 2 * ROLL_SECONDS + 0.8)
        self.close_and_listen(SURFACE, rolls=2)

    def test_switch_given_after_a_second_press_shows_after_both_rolls(self):
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.3)
        self.running.click_control(SURFACE, ROLL)
        self.sleep_until(pressed + 0.6)
        self.running.click_control(SURFACE, layout.SWITCH_BUTTONS[50][1])

        self.running.wait_until_visible(AIR, timeout=2 * ROLL_SECONDS + 5)
        shown = time.monotonic()
        self.assertGreaterEqual(shown - pressed, 2 * ROLL_SECONDS - EARLY_SECONDS)
        self.close_and_listen(AIR, rolls=2)

    def test_close_given_during_a_roll_ends_the_program_after_it(self):
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.5)
        self.running.request_close(SURFACE)
        self.assertEqual(self.running.wait_for_exit(timeout=ROLL_SECONDS + 5), 0)
        self.assertGreaterEqual(self.running.ended - pressed, ROLL_SECONDS - EARLY_SECONDS)
        self.assert_rolls_heard(self.heard(self.capture, SOUNDS), [GUNNERY_LEVEL_4])

    def test_close_given_after_a_second_press_waits_for_both_rolls(self):
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.3)
        self.running.click_control(SURFACE, ROLL)
        self.sleep_until(pressed + 0.6)
        self.running.request_close(SURFACE)
        self.assertEqual(self.running.wait_for_exit(timeout=2 * ROLL_SECONDS + 5), 0)
        self.assertGreaterEqual(self.running.ended - pressed, 2 * ROLL_SECONDS - EARLY_SECONDS)
        self.assert_rolls_heard(self.heard(self.capture, SOUNDS), [GUNNERY_LEVEL_4] * 2)


class ShortcutDuringRollTest(GunneryRollTest):
    """A shortcut given during a roll behind other input: its tool window opens in its turn."""

    # Room for the panel beside the windows.
    screen_size = (1280, 1024)

    def settled_look(self, panel):
        """The panel once it has been painted: two looks in a row alike."""
        looks = [self.running.capture_odds_panel(panel)]

        def settled():
            time.sleep(0.1)
            looks.append(self.running.capture_odds_panel(panel))
            return looks[-1] == looks[-2]

        self.screen.wait_for(settled, 5, "the odds panel to be painted")
        return looks[-1]

    def test_ctrl_d_given_after_a_second_press_opens_the_odds_after_the_second_roll(self):
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.5)
        self.screen.display.key("space")
        self.sleep_until(pressed + 0.8)
        self.running.toggle_odds()

        self.running.wait_for_odds_panel(timeout=2 * ROLL_SECONDS + 5)
        shown = time.monotonic()
        self.assertGreaterEqual(shown - pressed, 2 * ROLL_SECONDS - EARLY_SECONDS,
                                "the odds panel opened before the second roll had played out")
        self.close_and_listen(SURFACE, rolls=2)

    def test_ctrl_d_given_after_a_window_switch_opens_the_odds_of_the_new_window_after_the_switch(self):
        maps = self.enterContext(MapWatcher(self.screen.name))
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.5)
        self.running.click_control(SURFACE, layout.SWITCH_BUTTONS[50][1])
        self.sleep_until(pressed + 0.8)
        self.running.toggle_odds()

        panel = self.running.wait_for_odds_panel(timeout=ROLL_SECONDS + 5)
        self.assertGreaterEqual(time.monotonic() - pressed, ROLL_SECONDS - EARLY_SECONDS)
        air = self.running.wait_until_visible(AIR)
        shown_first = [window for window in maps.mapped() if window in (air, panel)][0]
        self.assertEqual(shown_first, air, "the odds panel was shown before the window switch given ahead of it")

        # Its figures are window 2's: window 1's differ, and coming back to window 2 brings the same.
        running = self.running
        air_look = self.settled_look(panel)
        running.click_control(AIR, layout.SWITCH_BUTTONS[122][1])
        running.wait_until_visible(SURFACE)
        self.screen.wait_for(lambda: running.capture_odds_panel(panel) != air_look, 5, "window 1's odds")
        running.click_control(SURFACE, layout.SWITCH_BUTTONS[50][1])
        running.wait_until_visible(AIR)
        self.screen.wait_for(lambda: running.capture_odds_panel(panel) == air_look, 5, "window 2's odds again")
        self.close_and_listen(AIR, rolls=1)


    def test_ctrl_l_and_ctrl_r_given_after_a_second_press_open_the_log_then_the_roster_after_it(self):
        maps = self.enterContext(MapWatcher(self.screen.name))
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.5)
        self.screen.display.key("space")
        self.sleep_until(pressed + 0.8)
        self.screen.display.key_chord(["Control_L", "l"])
        self.screen.display.key_chord(["Control_L", "r"])

        running = self.running

        def shown(title):
            return (running.visible_windows(title) or [None])[0]

        roster = self.screen.wait_for(lambda: shown("Roster"), 2 * ROLL_SECONDS + 5, "the Roster", interval=0.005)
        self.assertGreaterEqual(time.monotonic() - pressed, 2 * ROLL_SECONDS - EARLY_SECONDS,
                                "the Roster opened before the second roll had played out")
        log = shown("Log")
        self.assertIsNotNone(log, "the Log, asked for before the Roster, is not shown")
        self.assertEqual([window for window in maps.mapped() if window in (log, roster)], [log, roster],
                         "the Log and the Roster opened out of the order they were asked for")
        self.close_and_listen(SURFACE, rolls=2)


class Step:
    """One thing the user does. `seconds` is how long the program is busy with it when it is given
    with no roll running: the length of the roll it starts, if any."""

    def __init__(self, act, seconds=0.0):
        self.act = act
        self.seconds = seconds


def click(window_id, rectangle, seconds=0.0):
    return Step(lambda test, running: running.click_control(window_id, rectangle), seconds)


def open_list(window_id, combo):
    """Clicks a combo box's face; its list opens."""
    return Step(lambda test, running: running.click(window_id, layout.combo_face(combo)))


def keys(*names, seconds=0.0):
    """One key, or a chord such as Shift+Tab, as the keyboard gives it."""
    return Step(lambda test, running: test.screen.display.key_chord(list(names)), seconds)


SHIFT_TAB = ("Shift_L", "Tab")
ALT_F4 = ("Alt_L", "F4")
AIR_ROLL = layout.PANELS[AIR].roll
# ATA and four AirHits, 1400 + 4 x 750 ms. AirHit's bursts each look like a start of their own to
# the finder, so an air-to-air roll is heard by its ATA alone, the roll's whole length after it.
AIR_TO_AIR_LEVEL_4 = [("ATA", 4400)]
TORPEDO_SIX_AT_DAMAGE_20 = [("TorpLnch", 600)] * 6 + [("TorpHit", 1000)] * 4
WINDOW_1_SOUNDS = ["Guns", "GunHit", "TorpLnch", "TorpHit", "DudTorp"]
AIR_SOUNDS = ["ATA", "AAA"]


def seconds_of(cues):
    return sum(pause for _, pause in cues) / 1000.0


def gunnery_at_full_firepower(running):
    running.choose_last_item(SURFACE, layout.FIREPOWER)


def air_to_air_at_full_rating(running):
    running.click_control(SURFACE, layout.SWITCH_BUTTONS[50][1])
    running.wait_until_visible(AIR)
    running.choose_last_item(AIR, layout.AIR_TO_AIR_RATING)


def six_torpedoes_of_damage_20(running):
    running.click_until_changed(SURFACE, layout.TORPEDO_OPTION, layout.combo_area(layout.TORPEDOES_FIRED))
    running.choose_last_item(SURFACE, layout.TORPEDOES_FIRED)
    running.choose_last_item(SURFACE, layout.TORPEDO_DAMAGE)


# A control's value, check mark and enabled state differ from their alternatives by far more than
# this in some pixel; a hover shade, which a loaded machine may not have repainted away yet when
# the screen is read, by a few levels only.
SHADE_LEVELS = 24


def looks_alike(one, other):
    """Two looks of the same area show the same thing, whatever shade of hover either is still in."""
    if (one.width, one.height) != (other.width, other.height):
        return False
    return all(abs(a - b) <= SHADE_LEVELS for a, b in zip(one.rgb, other.rgb))


def where_they_differ(one, other, area):
    """The window's rectangle (x, y, width, height) that holds every pixel where two looks of the same
    area differ, to name the control in a failure."""
    points = [(x, y) for y in range(one.height) for x in range(one.width)
              if max(abs(a - b) for a, b in zip(one.pixel(x, y), other.pixel(x, y))) > SHADE_LEVELS]
    if not points:
        return None
    left, top = min(x for x, _ in points), min(y for _, y in points)
    right, bottom = max(x for x, _ in points), max(y for _, y in points)
    return (area[0] + left, area[1] + top, right - left + 1, bottom - top + 1)


class SameEndDuringARollTest(ListeningTest):
    """Each case gives the same input in two runs of the program, after a first roll whose outcome
    the inputs fix: once while that roll still pauses, once after it, each step waited out. Both
    runs must play the same rolls, in order and fully paced, and end with the same controls on
    screen (or the same exit). The during-a-roll run is what the user meets when he acts while the
    dice play; the other is the reference."""

    screen_size = (1024, 768)
    # Between two inputs given during a roll: they still arrive in the order given.
    GAP_SECONDS = 0.12

    def give(self, case, during_roll):
        running, capture = self.start_listening()
        case["setup"](running)
        window_id, first_roll = case["first_roll"]
        running.click_control(window_id, layout.PANELS[window_id].roll)
        pressed = time.monotonic()
        steps = case["steps"]
        if during_roll:
            self.sleep_until(pressed + 0.3)
            for step in steps:
                step.act(self, running)
                time.sleep(self.GAP_SECONDS)
            self.assertLess(time.monotonic() - pressed, seconds_of(first_roll) - 0.5,
                            "the input was not all given while the first roll paused")
            self.sleep_until(pressed + seconds_of(first_roll) + sum(step.seconds for step in steps) + 1.0)
        else:
            self.sleep_until(pressed + seconds_of(first_roll) + 0.5)
            for step in steps:
                step.act(self, running)
                time.sleep(step.seconds + 0.4)

        looks = None
        if case.get("closes"):
            self.assertEqual(running.wait_for_exit(timeout=10), 0)
        else:
            running.move_pointer_away()
            time.sleep(0.3)
            self.screen.wait_for(lambda: len(self.screen.display.viewable_windows()) == 1, 5, "tooltips to go")
            end_window = case.get("end_window", window_id)
            screen = running.capture(end_window)
            looks = {name: screen.crop(*area) for name, area in case["looks"].items()}
            running.request_close(end_window)
            self.assertEqual(running.wait_for_exit(timeout=10), 0)
        self.assert_rolls_heard(self.heard(capture, case["sounds"]), [first_roll] + case["rolls"])
        return looks

    def check_same_end(self, case):
        """Gives the case both ways; returns what the controls look like at the end."""
        during = idle = None
        with self.subTest("given during a roll"):
            during = self.give(case, during_roll=True)
        with self.subTest("given with no roll running"):
            idle = self.give(case, during_roll=False)
        if during is not None and idle is not None:
            for name, area in case["looks"].items():
                self.assertTrue(looks_alike(during[name], idle[name]), f"{name} differs from its look after the same "
                                f"input given idle, within {where_they_differ(during[name], idle[name], area)}")
        return during

    def test_a_roll_pressed_runs_the_rule_selected_when_pressed_though_the_other_mode_is_chosen_after(self):
        self.check_same_end({
            "setup": gunnery_at_full_firepower,
            "first_roll": (SURFACE, GUNNERY_LEVEL_4),
            "steps": [click(SURFACE, ROLL, seconds=ROLL_SECONDS), click(SURFACE, layout.TORPEDO_OPTION)],
            "rolls": [GUNNERY_LEVEL_4],
            "sounds": WINDOW_1_SOUNDS,
            "looks": {"mode": layout.GUNNERY_OPTION_AREA, "torpedo group": layout.TORPEDO_INPUTS},
        })

    def test_in_window_2_a_roll_pressed_stays_air_to_air_though_anti_aircraft_is_chosen_after(self):
        self.check_same_end({
            "setup": air_to_air_at_full_rating,
            "first_roll": (AIR, AIR_TO_AIR_LEVEL_4),
            "steps": [click(AIR, AIR_ROLL, seconds=seconds_of(AIR_TO_AIR_LEVEL_4)),
                      click(AIR, layout.ANTI_AIRCRAFT_OPTION)],
            "rolls": [AIR_TO_AIR_LEVEL_4],
            "sounds": AIR_SOUNDS,
            "looks": {"mode": layout.AIR_OPTION_AREA, "inputs": layout.AIR_INPUTS},
        })

    def test_a_roll_pressed_uses_the_lists_of_its_moment_though_they_change_after(self):
        # Firepower 0 against defense 10 leaves at most -3: a miss whatever the dice. GunMiss can't
        # be found by its start, so the third roll is heard as its gunfire alone.
        self.check_same_end({
            "setup": gunnery_at_full_firepower,
            "first_roll": (SURFACE, GUNNERY_LEVEL_4),
            "steps": [click(SURFACE, ROLL, seconds=ROLL_SECONDS),
                      open_list(SURFACE, layout.FIREPOWER), keys("Home"), keys("Return"),
                      open_list(SURFACE, layout.TARGET_DEFENSE), keys("End"), keys("Return"),
                      click(SURFACE, ROLL, seconds=1.9)],
            "rolls": [GUNNERY_LEVEL_4, [("Guns", 1300)]],
            "sounds": WINDOW_1_SOUNDS,
            "looks": {"gunnery group": layout.GUNNERY_INPUTS},
        })

    def test_click_on_a_control_that_an_earlier_click_enables_is_not_lost(self):
        # "Torpedo Combat?" enables the torpedo group, its "Evading?" boxes among it.
        looks = self.check_same_end({
            "setup": gunnery_at_full_firepower,
            "first_roll": (SURFACE, GUNNERY_LEVEL_4),
            "steps": [click(SURFACE, layout.TORPEDO_OPTION), click(SURFACE, layout.ATTACKER_EVADING_TORPEDO)],
            "rolls": [],
            "sounds": WINDOW_1_SOUNDS,
            "looks": {"attacker evading": layout.ATTACKER_EVADING_TORPEDO,
                      "target evading": layout.TARGET_EVADING_TORPEDO},
        })
        self.assertFalse(looks_alike(looks["attacker evading"], looks["target evading"]),
                            "the attacker's \"Evading?\" is not ticked: its click was lost")

    def test_a_roll_a_window_switch_and_a_roll_there_each_run_in_their_own_window(self):
        def setup(running):
            air_to_air_at_full_rating(running)
            running.click_control(AIR, layout.SWITCH_BUTTONS[122][1])
            running.wait_until_visible(SURFACE)
            gunnery_at_full_firepower(running)

        # Window 2's roll button is where window 1's is: during the roll the second press is given
        # on window 1, and comes to window 2 once the switch has shown it there.
        self.check_same_end({
            "setup": setup,
            "first_roll": (SURFACE, GUNNERY_LEVEL_4),
            "steps": [click(SURFACE, ROLL, seconds=ROLL_SECONDS), click(SURFACE, layout.SWITCH_BUTTONS[50][1]),
                      click(AIR, AIR_ROLL, seconds=seconds_of(AIR_TO_AIR_LEVEL_4))],
            "rolls": [GUNNERY_LEVEL_4, AIR_TO_AIR_LEVEL_4],
            "sounds": ["Guns", "GunHit"] + AIR_SOUNDS,
            "end_window": AIR,
            "looks": {"level": layout.PANELS[AIR].level, "mode": layout.AIR_OPTION_AREA},
        })

    def test_a_close_given_after_a_roll_pressed_ends_the_program_after_that_roll(self):
        self.check_same_end({
            "setup": gunnery_at_full_firepower,
            "first_roll": (SURFACE, GUNNERY_LEVEL_4),
            "steps": [click(SURFACE, ROLL, seconds=ROLL_SECONDS),
                      Step(lambda test, running: running.request_close(SURFACE))],
            "rolls": [GUNNERY_LEVEL_4],
            "sounds": WINDOW_1_SOUNDS,
            "closes": True,
        })

    def test_shift_tab_and_space_select_torpedo_mode_then_tick_line_abreast(self):
        # From the roll button: Shift+Tab to "Torpedo Combat?", Space selects it and enables the
        # torpedo group; four Shift+Tabs back pass the other option, both switch buttons and reach
        # "Line Abreast?", which Space ticks.
        looks = self.check_same_end({
            "setup": gunnery_at_full_firepower,
            "first_roll": (SURFACE, GUNNERY_LEVEL_4),
            "steps": [keys(*SHIFT_TAB), keys("space")] + [keys(*SHIFT_TAB)] * 4 + [keys("space")],
            "rolls": [],
            "sounds": WINDOW_1_SOUNDS,
            "looks": {"mode": layout.GUNNERY_OPTION_AREA, "gunnery group": layout.GUNNERY_INPUTS,
                      "torpedo group": layout.TORPEDO_INPUTS,
                      "attacker evading": layout.ATTACKER_EVADING_GUNNERY,
                      "target evading": layout.TARGET_EVADING_GUNNERY},
        })
        self.assertTrue(looks_alike(looks["attacker evading"], looks["target evading"]),
                         "the greyed gunnery \"Evading?\" of the target was ticked")

    def test_long_lance_then_shift_tab_and_down_arrows_move_through_the_refilled_range_list(self):
        self.check_same_end({
            "setup": six_torpedoes_of_damage_20,
            "first_roll": (SURFACE, TORPEDO_SIX_AT_DAMAGE_20),
            "steps": [click(SURFACE, layout.LONG_LANCE), keys(*SHIFT_TAB)] + [keys("Down")] * 5,
            "rolls": [],
            "sounds": WINDOW_1_SOUNDS,
            "looks": {"range": layout.combo_area(layout.TORPEDO_RANGE), "torpedo group": layout.TORPEDO_INPUTS},
        })

    def test_tab_an_arrow_on_a_list_and_space_on_the_roll_button(self):
        # Tab twice from the roll button: the level field, then the gunnery "Custom\Optional
        # Modifier", which Down moves to "+1"; back twice to the roll button, which Space presses.
        self.check_same_end({
            "setup": gunnery_at_full_firepower,
            "first_roll": (SURFACE, GUNNERY_LEVEL_4),
            "steps": [keys("Tab"), keys("Tab"), keys("Down"), keys(*SHIFT_TAB), keys(*SHIFT_TAB),
                      keys("space", seconds=ROLL_SECONDS)],
            "rolls": [GUNNERY_LEVEL_4],
            "sounds": WINDOW_1_SOUNDS,
            "looks": {"custom modifier": layout.combo_area(layout.GUNNERY_CUSTOM_MODIFIER),
                      "gunnery group": layout.GUNNERY_INPUTS},
        })

    def test_alt_f4_with_a_list_open_ends_the_program(self):
        self.check_same_end({
            "setup": gunnery_at_full_firepower,
            "first_roll": (SURFACE, GUNNERY_LEVEL_4),
            "steps": [open_list(SURFACE, layout.FIREPOWER), keys(*ALT_F4)],
            "rolls": [],
            "sounds": WINDOW_1_SOUNDS,
            "closes": True,
        })
