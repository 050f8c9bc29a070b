#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The player's own dice in the running program, as a player meets them: "Roll my own dice" chosen
from a window's context menu with real clicks and keys on a private Xvfb, then a torpedo attack
rolled on dice typed from the keyboard ("5 2 4 1" and Enter). The faces shown, the result and the
sounds heard (OpenAL Soft's wave output) must be what `keldra-cli resolve` gives for the same
inputs, dice and draws, the inputs and Keldra's draws read back from the Log through AT-SPI. A
second press cancelled with Escape must show, play and log nothing. "Roll my own dice" toggled in the
Log by the accessibility bus's Toggle action, with no click, must switch the dice as a click does, so
that the next press asks for them again; closing the window ends the program with status 0.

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

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_log  # noqa: E402
import audio  # noqa: E402
import layout  # noqa: E402
import program  # noqa: E402
import xdisplay  # noqa: E402
from atspi_log import Failure, frame_titled, text_of, walk, wait_for  # noqa: E402
from e2e_case import timeline  # noqa: E402

ENTERED = [5, 2, 4, 1]
DIALOG = "Torpedo combat: your dice"
# Where no control of window 1 takes a right click: the window's own background.
BACKGROUND = (630, 472)
# The sounds by their number in keldra-cli's steps.
SOUND_NAMES = ["AAA", "AirHit", "ATA", "GunHit", "GunMiss", "Guns", "Sonar", "TorpHit", "TorpLnch", "DCMiss",
               "DCHit", "DudTorp", "BombHit"]
WINDOW_1_SOUNDS = ["Guns", "GunHit", "GunMiss", "TorpLnch", "TorpHit", "DudTorp"]
# How far a sound may begin from its place in the roll: wide for a loaded machine, yet well under
# the shortest pause (600 ms), so that a missing or doubled pause still shows.
TOLERANCE_MS = 100.0


def labelled(application, frame_title, role, name):
    frame = frame_titled(application, frame_title)
    if frame is None:
        return None
    for node in walk(frame):
        if node.get_role_name() == role and (node.get_name() or "") == name:
            return node
    return None


def log_rows(application):
    """The Log's rows, each as its one sentence, in order."""
    frame = frame_titled(application, "Log")
    if frame is None:
        return None
    for node in walk(frame):
        if node.get_role_name() == "table" and node.get_name() == "Rolls":
            sentences = []
            for index in range(node.get_child_count()):
                cell = node.get_child_at_index(index)
                name = (cell.get_name() or "") if cell is not None else ""
                if name.startswith("Roll ") and (not sentences or sentences[-1] != name):
                    sentences.append(name)
            return sentences
    return None


def log_header(application):
    frame = frame_titled(application, "Log")
    if frame is None:
        return None
    for node in walk(frame):
        name = node.get_name() or ""
        if node.get_role_name() == "label" and name in ("Keldra rolls the dice", "I roll my own dice"):
            return name
    return None


def log_details(application):
    frame = frame_titled(application, "Log")
    if frame is None:
        return []
    for node in walk(frame):
        if node.get_name() == "Selected roll":
            return text_of(node).splitlines()
    return []


def toggle_through_the_accessibility_bus(application):
    """Runs the Toggle action of the Log's "Roll my own dice", as a screen reader does."""
    box = labelled(application, "Log", "check box", "Roll my own dice")
    if box is None:
        raise Failure("no \"Roll my own dice\" in the Log")
    actions = box.get_action_iface()
    names = [actions.get_action_name(index) for index in range(actions.get_n_actions())]
    toggle = next((index for index, name in enumerate(names) if name.lower() == "toggle"), None)
    if toggle is None:
        raise Failure(f"\"Roll my own dice\" has no Toggle action, only {names}")
    actions.do_action(toggle)


def resolve(cli, rule, inputs, dice, draws):
    arguments = [cli, "resolve", rule, *inputs, "--dice", ",".join(map(str, dice)), "--json"]
    if draws:
        arguments += ["--draws", ",".join(map(str, draws))]
    result = subprocess.run(arguments, capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        raise Failure(f"keldra-cli {' '.join(arguments[1:])} ended with {result.returncode}: {result.stderr}")
    return json.loads(result.stdout)


def run(display, running, application, window, cli, capture, sounds):
    def click(point, button=1):
        x, y, _, _ = display.geometry(window)
        display.click(x + point[0], y + point[1], button)

    # The Log first, to see the dice in force named in its header.
    display.key_chord(["Control_L", "l"])
    wait_for("the Log", lambda: log_header(application) == "Keldra rolls the dice")

    # The context menu's last entry is "Roll my own dice".
    alone = len(display.viewable_windows())
    click(BACKGROUND, button=3)
    wait_for("the context menu", lambda: len(display.viewable_windows()) > alone)
    time.sleep(0.3)
    display.key("Up")
    display.key("Return")
    wait_for("own dice in force", lambda: log_header(application) == "I roll my own dice")
    print("\"Roll my own dice\" from the context menu: the Log's header says \"I roll my own dice\"")

    click(layout.centre(layout.TORPEDO_OPTION))
    wait_for("torpedo mode", lambda: labelled(application, layout.TITLE, "radio button", "Torpedo Combat?")
             is not None and labelled(application, layout.TITLE, "radio button", "Torpedo Combat?")
             .get_state_set().contains(atspi_log.Atspi.StateType.CHECKED))
    time.sleep(0.3)

    click(layout.centre(layout.PANELS[layout.SURFACE].roll))
    wait_for("the dice asked for", lambda: labelled(application, DIALOG, "text", "Blue damage (defence)"))
    time.sleep(0.3)
    for face in ENTERED:
        display.key(str(face))
        display.key("space")
    display.key("Return")
    rows = wait_for("the roll in the Log", lambda: (lambda r: r if r and len(r) == 1 else None)(
        log_rows(application)), timeout=40)
    if not rows[0].endswith(", your own dice"):
        raise Failure(f"the row does not say whose dice: {rows[0]}")
    shown = atspi_log.Reading(application)
    print(f"entered {ENTERED}: the window shows {shown}")

    # The inputs and Keldra's draws, as the Log tells them.
    x, y = atspi_log.cell_centre(application, 0, 2)
    display.click(x, y)
    details = wait_for("the row's details", lambda: log_details(application) or None)
    inputs_line = next((line for line in details if line.startswith("Inputs: ")), None)
    draws_line = next((line for line in details if line.startswith("Draws: ")), None)
    if inputs_line is None or draws_line is None or "Your own dice: red, blue and the two damage dice" not in details:
        raise Failure(f"the details read {details}")
    inputs = inputs_line[len("Inputs: "):].split()
    draws = [int(face) for face in re.findall(r" (\d+)(?:,|$)", draws_line)] if draws_line != "Draws: none" else []
    resolved = resolve(cli, "torpedo", inputs, ENTERED, draws)

    if shown.dice != {"Red": str(ENTERED[0]), "Blue": str(ENTERED[1])}:
        raise Failure(f"the dice show {shown.dice}, {ENTERED[:2]} were entered")
    if shown.level != str(resolved["level"]) or shown.hits != str(resolved["hits"]):
        raise Failure(f"the window shows {shown}, keldra-cli gives {resolved['level']} with {resolved['hits']} hits")
    cues = [(SOUND_NAMES[step["cue"]], step["pause"]) for step in resolved["steps"] if "cue" in step]
    print(f"keldra-cli resolve with draws {draws}: level {resolved['level']}, {resolved['hits']} hits, "
          f"{len(cues)} sounds")

    # A press cancelled with Escape: nothing shown, heard or logged.
    click(layout.centre(layout.PANELS[layout.SURFACE].roll))
    wait_for("the dice asked again", lambda: labelled(application, DIALOG, "text", "Red (attack)"))
    time.sleep(0.3)
    display.key("Escape")
    wait_for("the dialog gone", lambda: frame_titled(application, DIALOG) is None)
    time.sleep(1.5)
    if len(log_rows(application)) != 1:
        raise Failure(f"a cancelled roll is in the Log: {log_rows(application)}")
    after = atspi_log.Reading(application)
    if (after.dice, after.level, after.hits) != (shown.dice, shown.level, shown.hits):
        raise Failure(f"a cancelled roll changed the window: {after}, was {shown}")
    print("Escape cancels: the window and the Log stay as they were")

    # "Roll my own dice" in the Log toggled by a screen reader's action, no click: off, then on again,
    # the Log's header following each time; the next press asks for the dice.
    for want in ("Keldra rolls the dice", "I roll my own dice"):
        toggle_through_the_accessibility_bus(application)
        wait_for(f"the header to read {want!r}", lambda: log_header(application) == want)
    click(layout.centre(layout.PANELS[layout.SURFACE].roll))
    wait_for("the dice asked for after the box was toggled", lambda: labelled(application, DIALOG, "text",
                                                                            "Red (attack)"))
    time.sleep(0.3)
    display.key("Escape")
    wait_for("the dialog gone", lambda: frame_titled(application, DIALOG) is None)
    print("\"Roll my own dice\" toggled through the accessibility bus switches the dice, and a roll asks for them")

    display.request_close(window)
    deadline = time.monotonic() + 20
    while running.poll() is None:
        if time.monotonic() > deadline:
            raise Failure("closing the window did not end the program")
        time.sleep(0.05)
    if running.returncode != 0:
        raise Failure(f"the program ended with status {running.returncode}")
    print("closing the window ends the program with status 0")

    mix = audio.read_wav(capture.path)
    heard = [(name, start * 1000.0 / mix.rate) for name, start in audio.SoundFinder(sounds).find(mix)]
    if [name for name, _ in heard] != [name for name, _ in cues]:
        raise Failure(f"heard {[name for name, _ in heard]}, keldra-cli gives {[name for name, _ in cues]}")
    first = heard[0][1]
    for (name, at), (_, want) in zip(heard, timeline(cues)):
        if abs(at - first - want) > TOLERANCE_MS:
            raise Failure(f"{name} began at {at - first:.0f} ms into the roll, its place is {want} ms")
    print(f"heard the {len(heard)} sounds of keldra-cli's steps in order and in time, none after the cancel")


def main(program_file):
    cli = os.environ.get("KELDRA_CLI")
    if not cli:
        raise Failure("KELDRA_CLI names no keldra-cli")
    files = os.path.join(os.path.dirname(program_file), "Files")
    sounds = {name: audio.read_wav(os.path.join(files, name + ".wav")) for name in WINDOW_1_SOUNDS}
    with tempfile.TemporaryDirectory() as folder:
        # At the rate of the program's own sounds, so that the mix holds them unresampled.
        capture = program.AudioCapture(folder, sounds["Guns"].rate)
        environment = {key: value for key, value in os.environ.items() if not key.startswith("ALSOFT_")}
        environment.update(capture.environment())
        environment["XDG_DATA_HOME"] = os.path.join(folder, "data")
        display = xdisplay.Display(os.environ["DISPLAY"])
        running = subprocess.Popen([program_file], env=environment, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        try:
            application = wait_for("the program on the accessibility bus",
                                   lambda: atspi_log.find_application(running.pid))

            def visible_window():
                visible = [w for w in display.windows_titled(layout.TITLE) if display.is_viewable(w)]
                return visible[0] if len(visible) == 1 else None

            window = wait_for("window 1", visible_window)
            time.sleep(0.5)
            run(display, running, application, window, cli, capture, sounds)
        finally:
            if running.poll() is None:
                running.kill()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1]))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
