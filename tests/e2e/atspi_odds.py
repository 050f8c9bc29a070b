#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The odds panel of the running program, as a player and a screen reader meet it: real keys and
clicks on a private Xvfb, the panel's bars read through AT-SPI and compared with `keldra-cli odds`
for the same inputs.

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
BAR = re.compile(r"(Damage level|Hits) (\d+): (\d+\.\d) %")
LINE = re.compile(r"(Any damage|Submarine detected): (\d+\.\d) %")

# Client-area rectangles of the controls used, as the windows' control tables place them.
from layout import (AIR_TO_SURFACE_OPTION, ANTI_AIRCRAFT_OPTION, ASW_RATING, BATTERY_RATING,  # noqa: E402
                    BOMB_COUNT, FIREPOWER, NIGHT, TORPEDO_OPTION, TORPEDOES_FIRED)

ATTACKER_RATING = layout.AIR_TO_AIR_RATING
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


def percent(value_tenths):
    return f"{value_tenths // 10}.{value_tenths % 10} %"


def cli_figures(rule, inputs):
    """What the panel must read for these inputs, worked out by keldra-cli."""
    result = subprocess.run([os.environ["KELDRA_CLI"], "odds", rule, *inputs, "--json"], check=True,
                            capture_output=True, text=True)
    odds = json.loads(result.stdout)
    figures = {f"Damage level {level}": percent(tenths(fraction)) for level, fraction in odds["level"].items()}
    # Any damage is all but level 0.
    numerator, denominator = (int(part) for part in odds["level"]["0"].split("/"))
    figures["Any damage"] = percent(tenths(f"{denominator - numerator}/{denominator}"))
    for count, fraction in (odds["hits"] or {}).items():
        figures[f"Hits {count}"] = percent(tenths(fraction))
    if odds["detected"]:
        figures["Submarine detected"] = percent(tenths(odds["detected"]["true"]))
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
    """{name: percent} of the bars and lines, and the names of the bars marked as rolled."""
    frame = panel_frame(application)
    if frame is None:
        return None, []
    figures, rolled = {}, []
    for node in walk(frame):
        name = node.get_name() or ""
        match = BAR.fullmatch(name) or LINE.fullmatch(name)
        if match:
            key = f"{match.group(1)} {match.group(2)}" if match.re is BAR else match.group(1)
            figures[key] = match.group(match.re.groups) + " %"
            if node.get_description() == "Rolled":
                rolled.append(key)
    return figures, rolled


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

    session.switch(50, layout.AIR)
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

    session.click(ASW_ROLL)
    _, rolled = wait_for("a bar marked as rolled", lambda: (lambda r: r if r[1] else None)(
        panel_reading(session.application)))
    if len(rolled) != 1 or not rolled[0].startswith("Damage level "):
        raise Failure(f"expected one damage level marked, found {rolled}")
    level_text = level_field_text(session.application)
    if rolled[0] != f"Damage level {level_text}":
        raise Failure(f"the panel marks {rolled[0]}, the window shows level {level_text}")
    session.expect_focus_in_window("the roll")
    print(f"a roll of level {level_text} marks {rolled[0]}")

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


def level_field_text(application):
    for frame in frames(application):
        if not showing(frame):
            continue
        for node in walk(frame):
            if node.get_role_name() == "text" and node.get_name() == "DAMAGE LEVEL":
                text = node.get_text_iface()
                return text.get_text(0, text.get_character_count()) if text else ""
    raise Failure("no DAMAGE LEVEL field")


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
