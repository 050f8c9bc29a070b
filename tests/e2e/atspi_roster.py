#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Roster of the running program, as a player and a screen reader meet it: a roster file in a
private XDG_DATA_HOME, Ctrl+R, one ship set as the attacker with a click and a button, another as the
target with a double-click, the window's lists read back through AT-SPI, then a roll whose row in the
Log names both ships; the roster file is left as it was, and the program ends with status 0.

Run by tests/a11y/run-atspi-test.sh, which provides the session bus, the accessibility bus and the
display.
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout  # noqa: E402
import xdisplay  # noqa: E402
from atspi_log import Failure, find_application, focused, frame_titled, frames, showing, wait_for, walk  # noqa: E402

ROSTER = {
    "keldra-roster": 1,
    "units": [
        {"name": "Hood", "kind": "ship",
         "gunnery": {"firepower": 8, "crew": "crack", "fc-radar": 1, "defense": 6, "armor": 3}},
        {"name": "Bismarck", "kind": "ship", "gunnery": {"defense": 9, "armor": 5, "size": 1}},
        {"name": "Swordfish", "kind": "aircraft", "air-to-surface": {"weapon": "bombs", "count": 1}},
    ],
}
ATTACKER = "Gunnery combat, attacker modifiers"
TARGET = "Gunnery combat, target modifiers"
# What the window's controls must show once both ships are set: (name, section, shown).
EXPECTED = [
    ("FirePower Rating", ATTACKER, "8"),
    ("Crew Quality", ATTACKER, "Crack"),
    ("FC Radar?", ATTACKER, True),
    ("Defense Rating", TARGET, "9"),
    ("Armor Rating", TARGET, "5"),
    ("Size Rating", TARGET, "1"),
]
ROW = re.compile(r"Roll 1 at \d\d:\d\d:\d\d: Gunnery: Hood \u2192 Bismarck, red [1-6], blue [1-6], Level [0-4].*")


def roster_frame(application):
    return frame_titled(application, "Roster")


def named(frame, role, name):
    for node in walk(frame):
        if node.get_role_name() == role and node.get_name() == name:
            return node
    return None


def unit_items(application):
    """The Roster's list items by name."""
    frame = roster_frame(application)
    if frame is None:
        return None
    units = named(frame, "list", "Units")
    if units is None:
        return None
    items = {}
    for index in range(units.get_child_count()):
        item = units.get_child_at_index(index)
        if item is not None:
            items[item.get_name()] = item
    return items


def centre(node):
    extents = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def control(application, name, section):
    for frame in frames(application):
        if frame.get_name() != layout.TITLE or not showing(frame):
            continue
        for node in walk(frame):
            if node.get_name() == name and (node.get_description() or "").startswith(section):
                return node
    raise Failure(f"no control {name!r} in {section!r}")


def shown_value(node):
    """What a list shows, read from its drop-down list opened and closed again through AT-SPI (Qt
    gives a closed list's item to no one), or whether a check box is ticked."""
    if node.get_role_name() == "check box":
        return node.get_state_set().contains(Atspi.StateType.CHECKED)
    actions = node.get_action_iface()
    press = [actions.get_action_name(index) for index in range(actions.get_n_actions())].index("Press")
    actions.do_action(press)
    items = node.get_child_at_index(0)
    try:
        def selected():
            items.clear_cache()
            rows = items.get_table_iface().get_selected_rows()
            return rows if rows else None

        row = wait_for(f"the items of {node.get_name()}", selected)[0]
        return items.get_child_at_index(row).get_name()
    finally:
        actions.do_action(press)
        wait_for(f"{node.get_name()} to close",
                 lambda: not node.get_state_set().contains(Atspi.StateType.EXPANDED))


def log_sentences(application):
    frame = frame_titled(application, "Log")
    if frame is None:
        return []
    table = named(frame, "table", "Rolls")
    if table is None:
        return []
    return [(table.get_child_at_index(index).get_name() or "") for index in range(table.get_child_count())]


def expect_focus_in_window(application, what):
    holder = focused(application)
    if holder is not None and holder[0] in ("Roster", "Log"):
        raise Failure(f"{what}: the {holder[0]} took the focus ({holder})")


def run(program, data_home):
    roster_file = os.path.join(data_home, "keldra", "roster.json")
    os.makedirs(os.path.dirname(roster_file))
    with open(roster_file, "w", encoding="utf-8") as out:
        json.dump(ROSTER, out, indent=2)
    with open(roster_file, "rb") as kept:
        before = kept.read()

    display = xdisplay.Display(os.environ["DISPLAY"])
    environment = dict(os.environ, XDG_DATA_HOME=data_home)
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=environment)
    try:
        application = wait_for("the program on the accessibility bus", lambda: find_application(process.pid))
        window = wait_for("window 1", lambda: (lambda shown: shown[0] if len(shown) == 1 else None)(
            [w for w in display.windows_titled(layout.TITLE) if display.is_viewable(w)]))
        if roster_frame(application) is not None:
            raise Failure("the Roster shows at the start")

        holder = focused(application)
        display.key_chord(["Control_L", "r"])
        items = wait_for("the Roster's units", lambda: (lambda i: i if i and len(i) == 2 else None)(
            unit_items(application)))
        if sorted(items) != ["Bismarck", "Hood"]:
            raise Failure(f"the Roster lists {sorted(items)} for the gunnery window")
        expect_focus_in_window(application, "Ctrl+R")
        if focused(application) != holder:
            raise Failure(f"Ctrl+R moved the focus from {holder} to {focused(application)}")
        print(f"Ctrl+R lists {sorted(items)}, the focus stays in the window")

        # Hood: a click on its name, then "Set as attacker".
        display.click(*centre(items["Hood"]))
        set_attacker = named(roster_frame(application), "push button", "Set as attacker")
        wait_for("Set as attacker to be enabled",
                 lambda: set_attacker.get_state_set().contains(Atspi.StateType.ENABLED))
        display.click(*centre(set_attacker))
        wait_for("Hood's firepower", lambda: shown_value(control(application, "FirePower Rating", ATTACKER)) == "8")

        # Bismarck, a target only: a double-click on its name.
        items = unit_items(application)
        x, y = centre(items["Bismarck"])
        display.click(x, y)
        display.click(x, y)
        wait_for("Bismarck's defense", lambda: shown_value(control(application, "Defense Rating", TARGET)) == "9")

        seen = [(name, section, shown_value(control(application, name, section)))
                for name, section, _ in EXPECTED]
        if seen != EXPECTED:
            raise Failure(f"the window shows {seen}, the units hold {EXPECTED}")
        print(f"the window's lists read back through AT-SPI: {[(name, shown) for name, _, shown in seen]}")

        # Back in the window, a roll; the Log names both ships.
        x, y, _, _ = display.geometry(window)
        roll_x, roll_y = layout.centre(layout.PANELS[layout.SURFACE].roll)
        display.click(x + roll_x, y + roll_y)
        display.key_chord(["Control_L", "l"])
        rows = wait_for("the roll in the Log", lambda: (lambda r: r if r else None)(
            [sentence for sentence in log_sentences(application) if sentence.startswith("Roll 1 ")]), timeout=30)
        if not ROW.fullmatch(rows[0]):
            raise Failure(f"the Log's row reads {rows[0]!r}")
        print(f"the Log's row reads {rows[0]!r}")

        with open(roster_file, "rb") as kept:
            if kept.read() != before:
                raise Failure("setting units wrote the roster file")

        display.request_close(window)
        deadline = time.monotonic() + 20
        while process.poll() is None:
            if time.monotonic() > deadline:
                raise Failure("closing the window did not end the program")
            time.sleep(0.05)
        if process.returncode != 0:
            raise Failure(f"the program ended with status {process.returncode}")
        print("closing the window ends the program with status 0")
    finally:
        if process.poll() is None:
            process.kill()
    return 0


if __name__ == "__main__":
    try:
        with tempfile.TemporaryDirectory(prefix="keldra-roster-e2e-") as folder:
            sys.exit(run(sys.argv[1], folder))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
