#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The odds panel of the running program, as a player and a screen reader meet it: real keys and
clicks on a private Xvfb, the panel's bars read through AT-SPI and compared with `keldra-cli odds`
for the same inputs, the marks of a roll read against the window's result fields, and the panel
kept beside its window as the window is moved.

Run by tests/a11y/run-atspi-test.sh, which provides the session bus, the accessibility bus and the
display; KELDRA_CLI names keldra-cli.
"""

import json
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout  # noqa: E402
import xdisplay  # noqa: E402

TIMEOUT_S = 20
# "27.8 %", and in words where the panel shows "< 0.1 %" or "> 99.9 %".
CHANCE = r"((?:less than |more than )?\d+(?:\.\d)? %)"
BAR = re.compile(r"(Damage level|Hits) (\d+): " + CHANCE)
LINE = re.compile(r"(Any damage|Submarine detected|Submarine not detected): " + CHANCE)
LEGEND = "Chance of each damage level as set now; 0 is no damage"
# Between the window's frame and the panel's.
GAP = 8

# Client-area rectangles of the controls used, as the windows' control tables place them.
from layout import (AIR_TO_SURFACE_OPTION, ANTI_AIRCRAFT_OPTION, ASW_RATING, BATTERY_RATING,  # noqa: E402
                    BOMB_COUNT, FIREPOWER, NIGHT, TORPEDO_OPTION, TORPEDOES_FIRED)

ATTACKER_RATING = layout.AIR_TO_AIR_RATING
SURFACE_ROLL = layout.PANELS[layout.SURFACE].roll
ASW_ROLL = layout.PANELS[layout.MISC].roll


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=TIMEOUT_S):
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting for {what}")
        time.sleep(0.1)


def tenths(fraction):
    """A fraction "n/d" as tenths of a percent, rounded half up, as the panel shows it."""
    numerator, denominator = (int(part) for part in fraction.split("/"))
    return (numerator * 2000 + denominator) // (2 * denominator)


def spoken(fraction):
    """A fraction "n/d" as a screen reader hears the panel say it: only a certainty is "0 %" or
    "100 %", and a chance that merely rounds there is said in words."""
    numerator, denominator = (int(part) for part in fraction.split("/"))
    if numerator == 0:
        return "0 %"
    if numerator == denominator:
        return "100 %"
    value_tenths = tenths(fraction)
    if value_tenths == 0:
        return "less than 0.1 %"
    if value_tenths == 1000:
        return "more than 99.9 %"
    return f"{value_tenths // 10}.{value_tenths % 10} %"


def most_hits(rule, inputs):
    """The last row of hits the panel shows: every torpedo fired, or up to 3 of the bombs or attacks."""
    values = dict(item.split("=", 1) for item in inputs)
    if rule == "torpedo":
        return int(values.get("fired", 1))
    if rule == "air-to-surface":
        return min(3, int(values.get("count", 1)))
    return None


def cli_figures(rule, inputs):
    """What the panel must read for these inputs, worked out by keldra-cli."""
    result = subprocess.run([os.environ["KELDRA_CLI"], "odds", rule, *inputs, "--json"], check=True,
                            capture_output=True, text=True)
    odds = json.loads(result.stdout)
    figures = {f"Damage level {level}": spoken(fraction) for level, fraction in odds["level"].items()}
    # Any damage is all but level 0.
    numerator, denominator = (int(part) for part in odds["level"]["0"].split("/"))
    figures["Any damage"] = spoken(f"{denominator - numerator}/{denominator}")
    most = most_hits(rule, inputs)
    if most is not None:
        # keldra-cli lists the counts a roll can give; the panel every count up to the most.
        hits = odds["hits"]
        if any(int(count) > most for count in hits):
            raise Failure(f"keldra-cli gives more than {most} hits: {hits}")
        for count in range(most + 1):
            figures[f"Hits {count}"] = spoken(hits.get(str(count), "0/1"))
    if odds["detected"]:
        figures["Submarine detected"] = spoken(odds["detected"]["true"])
        figures["Submarine not detected"] = spoken(odds["detected"]["false"])
    return figures


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    desktop.clear_cache()
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def walk(node):
    yield node
    if node.get_role_name() == "combo box":
        return
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from walk(child)


def frames(application):
    application.clear_cache()
    found = []
    for index in range(application.get_child_count()):
        window = application.get_child_at_index(index)
        if window is not None:
            found.append(window)
    return found


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def panel_frame(application):
    for frame in frames(application):
        if frame.get_name() == "Odds" and showing(frame):
            return frame
    return None


def panel_reading(application):
    """{name: chance} of the bars and lines, and the names of those marked as rolled."""
    frame = panel_frame(application)
    if frame is None:
        return None, []
    figures, rolled = {}, []
    for node in walk(frame):
        name = node.get_name() or ""
        match = BAR.fullmatch(name) or LINE.fullmatch(name)
        if match:
            key = f"{match.group(1)} {match.group(2)}" if match.re is BAR else match.group(1)
            figures[key] = match.group(match.re.groups)
            if node.get_description() == "Rolled":
                rolled.append(key)
    return figures, rolled


def panel_texts(application):
    """Every name in the panel, the legends among them."""
    frame = panel_frame(application)
    return [] if frame is None else [node.get_name() or "" for node in walk(frame)]


def focused(application):
    """(frame name, role, name) of what holds the keyboard focus, if anything does."""
    for frame in frames(application):
        for node in walk(frame):
            if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                return frame.get_name(), node.get_role_name(), node.get_name()
    return None


class Session:
    def __init__(self, program):
        self.display = xdisplay.Display(os.environ["DISPLAY"])
        self.process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.application = wait_for("the program on the accessibility bus",
                                    lambda: find_application(self.process.pid))
        self.window = wait_for("window 1", self.visible_window)
        self.checks = 0

    def visible_window(self):
        visible = [window for window in self.display.windows_titled(layout.TITLE)
                   if self.display.is_viewable(window)]
        return visible[0] if len(visible) == 1 else None

    def click(self, rectangle):
        x, y, _, _ = self.display.geometry(self.window)
        centre_x, centre_y = layout.centre(rectangle)
        self.display.click(x + centre_x, y + centre_y)

    def choose_last_item(self, combo):
        alone = len(self.display.viewable_windows())
        x, y, _, _ = self.display.geometry(self.window)
        face_x, face_y = layout.combo_face(combo)
        self.display.click(x + face_x, y + face_y)
        wait_for("the list to open", lambda: len(self.display.viewable_windows()) > alone)
        time.sleep(0.1)
        self.display.key("End")
        self.display.key("Return")
        wait_for("the list to close", lambda: len(self.display.viewable_windows()) == alone)

    def switch(self, button, shown):
        before = self.window
        self.click(layout.SWITCH_BUTTONS[button][1])
        self.window = wait_for(f"window {shown}",
                               lambda: (lambda w: w if w is not None and w != before else None)(self.visible_window()))

    def expect_focus_in_window(self, what):
        holder = focused(self.application)
        if holder is not None and holder[0] == "Odds":
            raise Failure(f"{what}: the odds panel took the focus ({holder})")
        panel = panel_frame(self.application)
        if panel is not None and panel.get_state_set().contains(Atspi.StateType.ACTIVE):
            raise Failure(f"{what}: the odds panel became the active window")
        return holder

    def panel_window(self):
        found = [w for w in self.display.windows_titled("Odds") if self.display.is_viewable(w)]
        return found[0] if len(found) == 1 else None

    def expect_beside(self, what):
        """The panel stands right of the window, or left of it where the screen has no room."""
        seen = {}

        def beside():
            panel = self.panel_window()
            if panel is None:
                return False
            px, py, pwidth, _ = seen["panel"] = self.display.geometry(panel)
            wx, wy, wwidth, _ = seen["window"] = self.display.geometry(self.window)
            return py == wy and (px == wx + wwidth + GAP or px + pwidth + GAP == wx)

        try:
            wait_for(f"the panel beside the window {what}", beside)
        except Failure:
            print(f"panel {seen.get('panel')}, window {seen.get('window')}", file=sys.stderr)
            raise
        print(f"{what}: the panel stands beside the window ({seen['panel'][:2]} by {seen['window'][:2]})")

    def move_window(self, x, y):
        self.display.move(self.window, x, y)
        wait_for("the window to move", lambda: self.display.geometry(self.window)[:2] == (x, y))

    def roll(self, rectangle, result_marks):
        """Presses a roll button and checks the marks: the last roll's go at the press, and the new
        ones come with the new level and match the window's result fields."""
        _, before = panel_reading(self.application)
        self.click(rectangle)
        if before:
            # Even six torpedo launches leave seconds between the press and the level.
            wait_for("the last roll's marks to go at the press", lambda: not panel_reading(self.application)[1])
        wait_for("the roll's marks", lambda: panel_reading(self.application)[1])
        seen = {}

        def agree():
            # One reading walks the panel node by node, so it may straddle the moment the marks
            # come: read again until the marks and the window's fields agree.
            seen["marks"] = sorted(panel_reading(self.application)[1])
            seen["fields"] = sorted(result_marks(self.application))
            return seen["marks"] == seen["fields"]

        try:
            wait_for("the marks to match the window's result", agree, timeout=5)
        except Failure:
            raise Failure(f"the panel marks {seen['marks']}, the window shows {seen['fields']}") from None
        rolled = seen["marks"]
        self.expect_focus_in_window("the roll")
        print(f"a roll marks {', '.join(rolled)}" + (" after the last marks went at the press" if before else ""))

    def expect_odds(self, rule, inputs):
        want = cli_figures(rule, inputs)
        seen = {}

        def equal():
            seen["figures"], _ = panel_reading(self.application)
            return seen["figures"] == want

        try:
            wait_for(f"the panel to show the odds of {rule} {' '.join(inputs)}", equal)
        except Failure:
            print(f"want {want}\nseen {seen.get('figures')}", file=sys.stderr)
            raise
        self.expect_focus_in_window(f"{rule} {' '.join(inputs)}")
        self.checks += 1
        print(f"{rule} {' '.join(inputs) or '(start state)'}: {len(want)} figures as keldra-cli gives them")


def main(program):
    session = Session(program)
    try:
        run(session)
    finally:
        if session.process.poll() is None:
            session.process.kill()


def run(session):
    if panel_frame(session.application) is not None:
        raise Failure("the odds panel shows at the start")
    # A control holds the focus, as it would while the player sets the inputs.
    session.choose_last_item(FIREPOWER)
    holder = wait_for("the firepower list to hold the focus", lambda: focused(session.application))
    session.display.key_chord(["Control_L", "d"])
    wait_for("the odds panel", lambda: panel_frame(session.application))
    if session.expect_focus_in_window("Ctrl+D") != holder:
        raise Failure(f"Ctrl+D moved the focus from {holder} to {focused(session.application)}")
    panel_windows = [w for w in session.display.windows_titled("Odds") if session.display.is_viewable(w)]
    if len(panel_windows) != 1:
        raise Failure(f"expected one window titled Odds, found {len(panel_windows)}")
    px, _, _, _ = session.display.geometry(panel_windows[0])
    wx, _, ww, _ = session.display.geometry(session.window)
    if px < wx + ww:
        raise Failure(f"the panel (x {px}) is not right of the window (x {wx}, width {ww})")

    session.expect_odds("gunnery", ["firepower=20"])
    session.click(NIGHT)
    session.expect_odds("gunnery", ["firepower=20", "night=1"])
    session.click(TORPEDO_OPTION)
    session.expect_odds("torpedo", [])
    session.choose_last_item(TORPEDOES_FIRED)
    session.expect_odds("torpedo", ["fired=6"])
    texts = panel_texts(session.application)
    for legend in (LEGEND, "Torpedoes that hit, of 6 fired"):
        if legend not in texts:
            raise Failure(f"no legend {legend!r} in the panel: {texts}")
    session.roll(SURFACE_ROLL, torpedo_marks)
    session.roll(SURFACE_ROLL, torpedo_marks)

    # The player drags the window about: the panel goes along, to its left where the right has no room.
    session.move_window(300, 150)
    session.expect_beside("moved down and right")
    session.move_window(620, 60)
    session.expect_beside("moved near the right edge")
    if session.display.geometry(session.panel_window())[0] >= 620:
        raise Failure("the panel did not go to the left of a window near the right edge")

    session.switch(50, layout.AIR)
    # Window 2 stands where the windows start, not where window 1 was dragged to.
    session.expect_beside("after a switch to window 2")
    session.expect_odds("air-to-air", [])
    session.choose_last_item(ATTACKER_RATING)
    session.expect_odds("air-to-air", ["attacker=20"])
    session.click(ANTI_AIRCRAFT_OPTION)
    session.expect_odds("anti-aircraft", [])
    session.choose_last_item(BATTERY_RATING)
    session.expect_odds("anti-aircraft", ["battery=20"])
    session.click(AIR_TO_SURFACE_OPTION)
    session.expect_odds("air-to-surface", [])
    session.choose_last_item(BOMB_COUNT)
    session.expect_odds("air-to-surface", ["count=12"])

    session.switch(123, layout.MISC)
    session.expect_odds("anti-submarine", [])
    session.choose_last_item(ASW_RATING)
    session.expect_odds("anti-submarine", ["asw=10"])

    session.roll(ASW_ROLL, anti_submarine_marks)

    panel = [w for w in session.display.windows_titled("Odds") if session.display.is_viewable(w)][0]
    session.display.request_close(panel)
    wait_for("the panel to close", lambda: not session.display.is_viewable(panel))
    time.sleep(0.5)
    if session.process.poll() is not None:
        raise Failure(f"closing the panel ended the program (status {session.process.returncode})")
    print("closing the panel leaves the program running")

    session.display.request_close(session.window)
    deadline = time.monotonic() + TIMEOUT_S
    while session.process.poll() is None:
        if time.monotonic() > deadline:
            raise Failure("closing the window did not end the program")
        time.sleep(0.05)
    if session.process.returncode != 0:
        raise Failure(f"the program ended with status {session.process.returncode}")
    print(f"{session.checks} input sets read as keldra-cli gives them; closing the window ends with status 0")


def field_text(application, name):
    """The text of the visible window's result field of that name."""
    for frame in frames(application):
        if not showing(frame):
            continue
        for node in walk(frame):
            if node.get_role_name() == "text" and node.get_name() == name:
                text = node.get_text_iface()
                return text.get_text(0, text.get_character_count()) if text else ""
    raise Failure(f"no {name} field")


def detection_text(application):
    for frame in frames(application):
        if not showing(frame):
            continue
        for node in walk(frame):
            name = (node.get_name() or "").strip()
            if node.get_role_name() == "label" and name in ("SUB DETECTED", "SUB NOT DETECTED"):
                return name
    raise Failure("no detection label")


def torpedo_marks(application):
    return [f"Damage level {field_text(application, 'DAMAGE LEVEL')}",
            f"Hits {field_text(application, '# Torp Hits:')}"]


def anti_submarine_marks(application):
    found = detection_text(application) == "SUB DETECTED"
    return [f"Damage level {field_text(application, 'DAMAGE LEVEL')}",
            "Submarine detected" if found else "Submarine not detected"]


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
