#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The Log's row menu as a player meets it, with real clicks and keys on a private Xvfb: two rolls,
Ctrl+L, then a right click on the second row without clicking it first, "Void roll…" chosen and the
reason typed from the keyboard; the Menu key on that row restores it; and, three rolls on, a right
click on the first row, scrolled back into view, given while a roll plays, with the menu's keys, the reason and a click on "Torpedo Combat?" given
ahead, all applied once the roll is over and in the order given. The rows are read through AT-SPI; the program must
take every input and end with status 0 when its window is closed.

Run by tests/a11y/run-atspi-test.sh, which provides the session bus, the accessibility bus and the
display.
"""

import os
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_log  # noqa: E402
import layout  # noqa: E402
from atspi_log import Failure, cell_centre, frame_titled, log_rows, wait_for  # noqa: E402

# Gunnery at full firepower: level 4, the guns and four hits, 4.5 s of pauses: time enough to give
# the right click and everything after it while the roll still plays.
ROLL_SECONDS = 4.5


def menu_shown(session, alone):
    return len(session.display.viewable_windows()) > alone


def void_from_the_menu(session, alone, reason):
    """Down and Return on the row's menu choose "Void roll…"; the reason goes into its dialog."""
    wait_for("the row's menu", lambda: menu_shown(session, alone))
    time.sleep(0.2)
    session.display.key("Down")
    session.display.key("Return")
    wait_for("the reason asked for", lambda: frame_titled(session.application, "Void roll"))
    time.sleep(0.2)
    for letter in reason:
        session.display.key(letter)
    session.display.key("Return")


def row_reads(session, index, ending):
    rows = log_rows(session.application)
    return rows if rows and len(rows) > index and ending(rows[index]) else None


def torpedo_chosen(session):
    for frame in atspi_log.frames(session.application):
        if frame.get_name() == layout.TITLE and atspi_log.showing(frame):
            for node in atspi_log.walk(frame):
                if node.get_name() == "Torpedo Combat?" and node.get_state_set().contains(
                        atspi_log.Atspi.StateType.CHECKED):
                    return True
    return False


def full_firepower(session):
    """Window 1's firepower list opened, its last item chosen from the keyboard."""
    x, y, _, _ = session.display.geometry(session.window)
    face_x, face_y = layout.combo_face(layout.FIREPOWER)
    alone = len(session.display.viewable_windows())
    session.display.click(x + face_x, y + face_y)
    wait_for("the list to open", lambda: menu_shown(session, alone))
    time.sleep(0.1)
    session.display.key("End")
    session.display.key("Return")
    wait_for("the list to close", lambda: len(session.display.viewable_windows()) == alone)
    time.sleep(0.3)


def run(session):
    session.roll("Gunnery")
    session.roll("Gunnery")
    session.display.key_chord(["Control_L", "l"])
    wait_for("the Log's two rows", lambda: (lambda r: r if r and len(r) == 2 else None)(
        log_rows(session.application)))
    alone = len(session.display.viewable_windows())

    # The second row, never clicked: the right click selects it, then its menu opens.
    x, y = cell_centre(session.application, 1, 2, session.display)
    session.display.click(x, y, button=3)
    void_from_the_menu(session, alone, "misread")
    wait_for("row 2 marked void", lambda: row_reads(session, 1, lambda row: row.endswith(", void: misread")))
    print("a right click on a row not selected opens its menu, which takes the keys: row 2 is void")

    # A click on row 2 gives the Log the keyboard back from the dialog gone; the Menu key opens that
    # row's menu.
    wait_for("the reason's dialog gone", lambda: frame_titled(session.application, "Void roll") is None)
    session.display.click(x, y)
    wait_for("the Log to take the click", lambda: (lambda f: f if f and f[0] == "Log" else None)(
        atspi_log.focused(session.application)))
    time.sleep(0.3)
    session.display.key("Menu")
    wait_for("the row's menu from the Menu key", lambda: menu_shown(session, alone))
    time.sleep(0.2)
    session.display.key("Down")
    session.display.key("Return")
    wait_for("row 2 restored", lambda: row_reads(session, 1, lambda row: ", void:" not in row))
    print("the Menu key opens the menu of the row the keyboard is on: row 2 is restored")

    # A right click on row 1 while a roll plays, and what follows it typed ahead.
    # More rows than the Log shows, row 1 scrolled back into view with the wheel before the roll, as a
    # player would: the table then stays where it is when the roll's row comes (a wheel turned during
    # the roll would wait for it too).
    for _ in range(3):
        session.roll("Gunnery")
    full_firepower(session)
    x, y = cell_centre(session.application, 0, 2, session.display)
    session.click(layout.PANELS[layout.SURFACE].roll)
    pressed = time.monotonic()
    time.sleep(0.3)
    session.display.click(x, y, button=3)
    time.sleep(0.1)
    session.display.key("Down")
    session.display.key("Return")
    time.sleep(0.1)
    for letter in "late":
        session.display.key(letter)
    session.display.key("Return")
    session.click(layout.TORPEDO_OPTION)
    given = time.monotonic() - pressed
    if given > ROLL_SECONDS - 1.0:
        raise Failure(f"the input took {given:.1f} s to give, the roll lasts {ROLL_SECONDS} s")
    if frame_titled(session.application, "Void roll") is not None or row_reads(session, 0, lambda row: "void" in row):
        raise Failure("the right click was taken while the roll still played")
    rows = wait_for("row 1 marked void after the roll", lambda: row_reads(
        session, 0, lambda row: row.endswith(", void: late")), timeout=ROLL_SECONDS + 15)
    if len(rows) != 6:
        raise Failure(f"{len(rows)} rows after the sixth roll: {rows}")
    if frame_titled(session.application, "Void roll") is not None:
        raise Failure("the reason's dialog is still open")
    wait_for("\"Torpedo Combat?\", clicked last, chosen", lambda: torpedo_chosen(session))
    print("a right click during a roll opens the menu after it; the reason typed ahead and a click in the window "
          "follow in order")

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
    session = atspi_log.Session(program)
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
