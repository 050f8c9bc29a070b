#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Log of the running program, as a player and a screen reader meet it: rolls in each window
with real clicks on a private Xvfb, then Ctrl+L; the Log's rows read through AT-SPI must tell what
the windows showed (dice, level, hits, detection), the copied text read from the X clipboard must
have the header and a line per roll, a voided row must stay and drop out of the counts, and the
focus must stay in the window.

Run by tests/a11y/run-atspi-test.sh, which provides the session bus, the accessibility bus and the
display.
"""

import os
import re
import shutil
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

SKIPPED = 77
TIMEOUT_S = 20
DIE = re.compile(r"(Red|Blue) die: ([1-6])")
# A chance as a screen reader hears it: "27.8 %", "100 %" for a certainty, "less than 0.1 %".
CHANCE = r"(?:less than |more than )?\d+(?:\.\d)? %"
ROW = re.compile(r"Roll (\d+) at \d\d:\d\d:\d\d: ([A-Za-z-]+), red ([1-6]), blue ([1-6]), Level ([0-4])"
                 r"(?:, (\d+) hits?)?(?:, (not detected|detected))?, chance " + CHANCE + ", luck " + CHANCE
                 + r"(?:, void: (.*))?")
HEADER = "#\tTime\tAttack\tRed\tBlue\tResult\tChance\tLuck\tDice"
REASON = "oops"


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
        return  # its one child is the drop-down list of items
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


def focused(application):
    """(frame name, role, name) of what holds the keyboard focus, if anything does."""
    for frame in frames(application):
        for node in walk(frame):
            if node.get_state_set().contains(Atspi.StateType.FOCUSED):
                return frame.get_name(), node.get_role_name(), node.get_name()
    return None


def level_field_text(application):
    for frame in frames(application):
        if frame.get_name() != layout.TITLE or not showing(frame):
            continue
        for node in walk(frame):
            if node.get_role_name() == "text" and node.get_name() == "DAMAGE LEVEL":
                return text_of(node)
    raise Failure("no DAMAGE LEVEL field")


def frame_titled(application, title):
    for frame in frames(application):
        if frame.get_name() == title and showing(frame):
            return frame
    return None


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count()) if text else ""


class Reading:
    """What the visible window shows of its last roll."""

    def __init__(self, application):
        self.dice, self.hits, self.detected = {}, None, None
        self.level = level_field_text(application)
        for frame in frames(application):
            if frame.get_name() != layout.TITLE or not showing(frame):
                continue
            for node in walk(frame):
                name = node.get_name() or ""
                match = DIE.fullmatch(name)
                if match:
                    self.dice[match.group(1)] = match.group(2)
                if node.get_role_name() == "text" and name == "# Torp Hits:":
                    self.hits = text_of(node)
                if name.strip() in ("SUB DETECTED", "SUB NOT DETECTED"):
                    self.detected = name.strip() == "SUB DETECTED"

    def __repr__(self):
        return f"red {self.dice.get('Red')} blue {self.dice.get('Blue')} level {self.level} " \
               f"hits {self.hits} detected {self.detected}"


def log_rows(application):
    """The Log's rows, each as its one sentence, in order: every cell of a row reads the same."""
    frame = frame_titled(application, "Log")
    if frame is None:
        return None
    for node in walk(frame):
        if node.get_role_name() == "table" and node.get_name() == "Rolls":
            sentences = []
            for index in range(node.get_child_count()):
                cell = node.get_child_at_index(index)
                name = (cell.get_name() or "") if cell is not None else ""
                if ROW.fullmatch(name) and (not sentences or sentences[-1] != name):
                    sentences.append(name)
            return sentences
    return None


def log_summary(application):
    frame = frame_titled(application, "Log")
    if frame is None:
        return ""
    for node in walk(frame):
        name = node.get_name() or ""
        if node.get_role_name() == "label" and " roll" in name and "evenings" in name:
            return name
    return ""


class Session:
    def __init__(self, program):
        self.display = xdisplay.Display(os.environ["DISPLAY"])
        self.process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.application = wait_for("the program on the accessibility bus",
                                    lambda: find_application(self.process.pid))
        self.window = wait_for("window 1", self.visible_window)
        self.window_id = layout.SURFACE
        self.rolls = []

    def visible_window(self):
        visible = [window for window in self.display.windows_titled(layout.TITLE)
                   if self.display.is_viewable(window)]
        return visible[0] if len(visible) == 1 else None

    def click(self, rectangle, button=1):
        x, y, _, _ = self.display.geometry(self.window)
        centre_x, centre_y = layout.centre(rectangle)
        self.display.click(x + centre_x, y + centre_y, button)

    def switch(self, button, shown):
        before = self.window
        self.click(layout.SWITCH_BUTTONS[button][1])
        self.window = wait_for(f"window {shown}",
                               lambda: (lambda w: w if w is not None and w != before else None)(self.visible_window()))
        self.window_id = shown
        time.sleep(0.3)

    def roll(self, attack):
        """Presses the roll button, then Ctrl+D: the odds panel opens only once the roll has played
        out, since the program takes one input at a time. The window's result is read then."""
        self.click(layout.PANELS[self.window_id].roll)
        self.display.key_chord(["Control_L", "d"])
        wait_for("the roll to play out", lambda: frame_titled(self.application, "Odds"), timeout=30)
        reading = Reading(self.application)
        self.display.key_chord(["Control_L", "d"])
        wait_for("the odds panel to close", lambda: frame_titled(self.application, "Odds") is None)
        self.rolls.append((attack, reading))
        print(f"{attack}: {reading}")

    def choose(self, option, name):
        """Clicks an option button and waits until it shows checked: the program is idle again, so
        that the roll click after it goes straight to its button rather than being held."""
        self.click(option)

        def checked():
            for frame in frames(self.application):
                if frame.get_name() == layout.TITLE and showing(frame):
                    for node in walk(frame):
                        if node.get_name() == name and node.get_state_set().contains(Atspi.StateType.CHECKED):
                            return True
            return False

        wait_for(f"{name} to be chosen", checked)
        time.sleep(0.3)

    def expect_focus_in_window(self, what):
        holder = focused(self.application)
        if holder is not None and holder[0] == "Log":
            raise Failure(f"{what}: the Log took the focus ({holder})")
        log = frame_titled(self.application, "Log")
        if log is not None and log.get_state_set().contains(Atspi.StateType.ACTIVE):
            raise Failure(f"{what}: the Log became the active window")


def expect_rows_match_rolls(session, rows):
    if len(rows) != len(session.rolls):
        raise Failure(f"{len(rows)} rows in the Log for {len(session.rolls)} rolls: {rows}")
    for number, (row, (attack, shown)) in enumerate(zip(rows, session.rolls), start=1):
        match = ROW.fullmatch(row)
        seen = (match.group(1), match.group(2), match.group(3), match.group(4), match.group(5))
        want = (str(number), attack, shown.dice.get("Red"), shown.dice.get("Blue"), shown.level)
        if seen != want:
            raise Failure(f"row {number} reads {seen}, the window showed {want}: {row}")
        if attack == "Torpedo" and match.group(6) != shown.hits:
            raise Failure(f"row {number} has {match.group(6)} hits, the window showed {shown.hits}: {row}")
        if attack == "Anti-submarine" and (match.group(7) == "detected") != shown.detected:
            raise Failure(f"row {number} says {match.group(7)}, the window showed {shown.detected}: {row}")


def clipboard_text():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True,
                            timeout=10)
    return result.stdout if result.returncode == 0 else None


def cell_centre(application, row, column, display=None):
    """Where on the screen a cell of the Log's table is, as AT-SPI reports it. With the display, the
    table is first scrolled with the mouse wheel until the cell is in view, as a player would: a Log
    below a centred window on 1280x1024 shows only a few rows."""
    frame = frame_titled(application, "Log")
    for node in walk(frame):
        if node.get_role_name() == "table" and node.get_name() == "Rolls":
            def extents_of(accessible):
                return accessible.get_component_iface().get_extents(Atspi.CoordType.SCREEN)

            for _ in range(40):
                extents = extents_of(node.get_table_iface().get_accessible_at(row, column))
                table = extents_of(node)
                # The header row, about as tall as a row, stands above the first row in view.
                above = extents.y < table.y + extents.height
                below = extents.y + extents.height > table.y + table.height
                if display is None or not (above or below):
                    break
                display.click(table.x + table.width // 2, table.y + table.height // 2, button=4 if above else 5)
                # One notch at a time: the next only once the table has scrolled by this one.
                deadline = time.monotonic() + 2
                while (time.monotonic() < deadline
                       and extents_of(node.get_table_iface().get_accessible_at(row, column)).y == extents.y):
                    time.sleep(0.05)
            return extents.x + extents.width // 2, extents.y + extents.height // 2
    raise Failure("no table in the Log")


def run(session):
    if frame_titled(session.application, "Log") is not None:
        raise Failure("the Log shows at the start")
    session.roll("Gunnery")
    session.roll("Gunnery")
    session.choose(layout.TORPEDO_OPTION, "Torpedo Combat?")
    session.roll("Torpedo")
    session.switch(50, layout.AIR)
    session.roll("Air-to-air")
    session.choose(layout.ANTI_AIRCRAFT_OPTION, "Anti-Aircraft Combat?")
    session.roll("Anti-aircraft")
    session.switch(123, layout.MISC)
    session.roll("Anti-submarine")
    session.roll("Anti-submarine")

    holder = focused(session.application)
    session.display.key_chord(["Control_L", "l"])
    wait_for("the Log", lambda: frame_titled(session.application, "Log"))
    rows = wait_for("the Log's rows", lambda: (lambda r: r if r and len(r) == len(session.rolls) else None)(
        log_rows(session.application)))
    session.expect_focus_in_window("Ctrl+L")
    if focused(session.application) != holder:
        raise Failure(f"Ctrl+L moved the focus from {holder} to {focused(session.application)}")
    expect_rows_match_rolls(session, rows)
    print(f"{len(rows)} rows read through AT-SPI tell what the windows showed")

    # A click into the Log gives it the focus, as the player asks; Ctrl+A, Ctrl+C copy every row.
    x, y = cell_centre(session.application, 0, 2, session.display)
    session.display.click(x, y)
    wait_for("the Log to take the click", lambda: (lambda f: f if f and f[0] == "Log" else None)(
        focused(session.application)))
    session.display.key_chord(["Control_L", "a"])
    session.display.key_chord(["Control_L", "c"])
    copied = wait_for("the copied rows on the clipboard", lambda: (lambda t: t if t and t.startswith(HEADER)
                                                                   else None)(clipboard_text()))
    lines = copied.rstrip("\n").split("\n")
    if lines[0] != HEADER or len(lines) != len(session.rolls) + 1:
        raise Failure(f"the clipboard holds {lines}")
    for number, line in enumerate(lines[1:], start=1):
        cells = line.split("\t")
        if len(cells) != 9 or cells[0] != str(number) or cells[8] != "Keldra":
            raise Failure(f"copied line {number} is {line!r}")
    print(f"the clipboard holds the header and {len(lines) - 1} rows")

    # A mis-click voided: the row stays, and counts no more.
    before = log_summary(session.application)
    if not before.startswith(f"{len(session.rolls)} rolls:"):
        raise Failure(f"the summary reads {before!r}")
    x, y = cell_centre(session.application, 1, 2, session.display)
    alone = len(session.display.viewable_windows())
    session.display.click(x, y, button=3)
    wait_for("the row's menu", lambda: len(session.display.viewable_windows()) > alone)
    time.sleep(0.2)
    session.display.key("Down")
    session.display.key("Return")
    wait_for("the reason asked for", lambda: frame_titled(session.application, "Void roll"))
    time.sleep(0.2)
    for letter in REASON:
        session.display.key(letter)
    session.display.key("Return")
    rows = wait_for("the row marked void", lambda: (lambda r: r if r and r[1].endswith(f", void: {REASON}")
                                                    else None)(log_rows(session.application)))
    if len(rows) != len(session.rolls):
        raise Failure(f"voiding a row left {len(rows)} rows of {len(session.rolls)}")
    after = wait_for("the summary without the void row", lambda: (lambda s: s if "(1 void, not counted)" in s
                                                                   else None)(log_summary(session.application)))
    if not after.startswith(f"{len(session.rolls) - 1} rolls (1 void, not counted):"):
        raise Failure(f"after voiding, the summary reads {after!r}")
    print(f"a voided row stays and the summary reads {after.splitlines()[0]!r}")

    session.display.request_close(session.window)
    deadline = time.monotonic() + 20
    while session.process.poll() is None:
        if time.monotonic() > deadline:
            raise Failure("closing the window did not end the program")
        time.sleep(0.05)
    if session.process.returncode != 0:
        raise Failure(f"the program ended with status {session.process.returncode}")
    print("closing the window ends the program with status 0")


def main(program):
    if shutil.which("xclip") is None:
        print("SKIP: xclip is missing; install the packages of tools/install-deps.sh", file=sys.stderr)
        return SKIPPED
    session = Session(program)
    try:
        run(session)
    finally:
        if session.process.poll() is None:
            session.process.kill()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1]))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
