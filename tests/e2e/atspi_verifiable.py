#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A verifiable session on the running program, as a player and the opponent meet it: the session
started from the Log with real clicks on a private Xvfb, the commitment read from its dialog and the
opponent's salt typed into it, rolls in two windows, "End and reveal", and the log saved through the
file dialog by typing its path and Enter. `keldra-cli verify` must pass on the saved file, with the
commitment the dialog showed and the dice the windows showed, and fail on a copy with one die
changed, naming its roll; the program must end with status 0.

Run by tests/a11y/run-atspi-test.sh, which provides the session bus, the accessibility bus and the
display; KELDRA_CLI names keldra-cli.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layout  # noqa: E402
from atspi_log import Failure, Session, frame_titled, text_of, wait_for, walk  # noqa: E402

from gi.repository import Atspi  # noqa: E402

SALT = "Denmark Strait 0552 rough seas"
# Keys for the characters typed that have no key of their own name.
KEYSYMS = {" ": "space", "/": "slash", "-": "minus", ".": "period", "_": ("Shift_L", "minus")}


def type_text(display, text):
    for character in text:
        key = KEYSYMS.get(character, character)
        if isinstance(key, tuple):
            display.key_chord(list(key))
        elif character.isupper():
            display.key_chord(["Shift_L", character.lower()])
        else:
            display.key(key)


def node_named(frame, role, name):
    for node in walk(frame):
        if node.get_role_name() == role and node.get_name() == name:
            return node
    return None


def click_node(display, node):
    extents = node.get_component_iface().get_extents(Atspi.CoordType.SCREEN)
    display.click(extents.x + extents.width // 2, extents.y + extents.height // 2)


def click_log_button(session, name):
    log = wait_for("the Log", lambda: frame_titled(session.application, "Log"))
    button = wait_for(f"the button {name!r}", lambda: node_named(log, "push button", name))
    click_node(session.display, button)


def session_header(session):
    """The Log's header of the session, or "" while it has none."""
    log = frame_titled(session.application, "Log")
    if log is None:
        return ""
    for node in walk(log):
        name = node.get_name() or ""
        # Read-only text, selectable and wrapped anywhere, named by what it shows.
        if node.get_role_name() in ("label", "text") and name.startswith("Session: verifiable"):
            return name
    return ""


def verify(path, *kept):
    cli = os.environ["KELDRA_CLI"]
    return subprocess.run([cli, "verify", path, *kept], capture_output=True, text=True, timeout=30)


def start_session(session):
    session.display.key_chord(["Control_L", "l"])
    click_log_button(session, "Start a verifiable session…")
    dialog = wait_for("the salt dialog", lambda: frame_titled(session.application, "Verifiable session"))
    # Shown in groups of four, to be read aloud.
    aloud = text_of(wait_for("the commitment", lambda: node_named(dialog, "text", "Commitment")))
    commitment = aloud.replace(" ", "")
    if len(commitment) != 64 or any(c not in "0123456789abcdef" for c in commitment) \
            or aloud != " ".join(commitment[i:i + 4] for i in range(0, 64, 4)):
        raise Failure(f"the dialog shows {aloud!r} as the commitment")
    header = wait_for("the header with the commitment", lambda: session_header(session))
    if f"Commitment: {aloud}" not in header or "Salt:" in header:
        raise Failure(f"waiting for the salt, the header reads {header!r}")
    click_node(session.display, node_named(dialog, "text", "Opponent's salt"))
    time.sleep(0.2)
    type_text(session.display, SALT)
    session.display.key("Return")
    header = wait_for("the header with the salt", lambda: (lambda h: h if "Salt:" in h else None)(
        session_header(session)))
    if header.splitlines() != ["Session: verifiable", f"Commitment: {aloud}", f"Salt: {SALT}"]:
        raise Failure(f"with the salt in, the header reads {header!r}")
    print(f"the session started with commitment {commitment[:12]}… and the salt typed in")
    return commitment


def save_log(session, path):
    click_log_button(session, "Save log…")
    wait_for("the file dialog", lambda: frame_titled(session.application, "Save log"))
    time.sleep(0.5)
    # The file name field has the focus with a name proposed: replaced by the path typed.
    session.display.key_chord(["Control_L", "a"])
    type_text(session.display, path)
    time.sleep(0.3)
    # The file name field completes folder names as the path is typed: an Enter that takes a
    # completion opens its folder with the name kept, and the next one saves, as a player sees.
    for _ in range(2):
        session.display.key("Return")
        try:
            wait_for("the file dialog to close", lambda: frame_titled(session.application, "Save log") is None,
                     timeout=3)
            break
        except Failure:
            pass
    wait_for("the file dialog to close", lambda: frame_titled(session.application, "Save log") is None)
    wait_for("the saved log", lambda: os.path.exists(path))


def run(session, folder):
    commitment = start_session(session)
    session.roll("Gunnery")
    session.roll("Gunnery")
    session.switch(50, layout.AIR)
    session.roll("Air-to-air")

    click_log_button(session, "End and reveal")
    header = wait_for("the header with the seed", lambda: (lambda h: h if "Seed:" in h else None)(
        session_header(session)))
    if not header.startswith("Session: verifiable, ended and revealed\n"):
        raise Failure(f"after the reveal, the header reads {header!r}")

    path = os.path.join(folder, "denmark-strait.json")
    save_log(session, path)
    with open(path, encoding="utf-8") as file:
        log = json.load(file)
    if log["verifiable"]["commitment"] != commitment or log["verifiable"]["salt"] != SALT:
        raise Failure(f"the saved log's session is {log['verifiable']}")
    rolls = log["rolls"]
    if len(rolls) != len(session.rolls):
        raise Failure(f"{len(rolls)} rolls saved for {len(session.rolls)} rolled")
    for number, (saved, (attack, shown)) in enumerate(zip(rolls, session.rolls), start=1):
        seen = (saved["session_roll"], str(saved["dice"][0]), str(saved["dice"][1]), f"{saved['level']}")
        want = (number, shown.dice.get("Red"), shown.dice.get("Blue"), shown.level)
        if seen != want:
            raise Failure(f"roll {number} ({attack}) is saved as {seen}, the window showed {want}")

    checked = verify(path)
    if checked.returncode != 0 or checked.stderr or not checked.stdout.startswith(f"commitment: {commitment}\n") \
            or not checked.stdout.endswith(f"verified: all {len(rolls)} rolls check out\n"):
        raise Failure(f"verify on the saved log: status {checked.returncode}, {checked.stdout!r} {checked.stderr!r}")
    print(f"keldra-cli verify: {checked.stdout.splitlines()[-1]}")

    # The opponent passes the commitment as it was read out to them, in groups, and the salt sent.
    aloud = " ".join(commitment[i:i + 4] for i in range(0, 64, 4))
    checked = verify(path, "--commitment", aloud, "--salt", SALT)
    if checked.returncode != 0 or "commitment: the one you kept\n" not in checked.stdout \
            or "salt: the one you kept\n" not in checked.stdout:
        raise Failure(f"verify with what the opponent kept: status {checked.returncode}, {checked.stdout!r}")
    checked = verify(path, "--commitment", aloud, "--salt", SALT + "!")
    if checked.returncode != 3 or checked.stdout.splitlines()[-1] != "NOT verified: the salt is not the one you kept":
        raise Failure(f"verify with another salt: status {checked.returncode}, {checked.stdout!r}")
    print("with the commitment and salt kept: verified; with another salt: status 3")

    # The opponent's copy with the second roll's red die shown one higher (or lower).
    rolls[1]["dice"][0] = rolls[1]["dice"][0] % 6 + 1
    edited = os.path.join(folder, "edited.json")
    with open(edited, "w", encoding="utf-8") as file:
        json.dump(log, file, indent=2)
    checked = verify(edited)
    lines = checked.stdout.splitlines()
    if checked.returncode != 3 or not any(line.startswith("roll 2: dice ") for line in lines) \
            or lines[-1] != f"NOT verified: 1 roll of {len(rolls)} does not check out":
        raise Failure(f"verify on the edited copy: status {checked.returncode}, {checked.stdout!r}")
    print(f"with one die changed: {lines[-2]!r}, status 3")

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
    folder = tempfile.mkdtemp(prefix="keldra-verifiable-")
    session = Session(program)
    try:
        run(session, folder)
    finally:
        if session.process.poll() is None:
            session.process.kill()
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1]))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
