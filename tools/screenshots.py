#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Takes the README's screenshots from the real program on a private Xvfb: each window after a
roll, the gunnery window with the odds panel beside it, the Log after a few rolls, the Roster beside
the gunnery window, and the gunnery window at twice the density.

    python3 tools/screenshots.py build/test/bin/keldra docs

The dice are the program's own, so every run shows other results."""

import json
import os
import struct
import sys
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
sys.dont_write_bytecode = True

import layout  # noqa: E402
import program  # noqa: E402
from virtualscreen import VirtualScreen, scratch_folder  # noqa: E402

SURFACE, AIR, MISC = layout.SURFACE, layout.AIR, layout.MISC
ATTACK_DAMAGES = [(8, 125, 41, 190), (8, 150, 41, 190)]
# Long enough for the longest roll (six torpedo launches and their hits) to have played out.
ROLL_SECONDS = 14
SETTLE_SECONDS = 0.5


def write_png(path, image):
    """Writes an RGB picture as an 8-bit PNG."""
    rows = b"".join(b"\0" + image.rgb[row * image.width * 3:(row + 1) * image.width * 3]
                    for row in range(image.height))

    def chunk(name, data):
        return (struct.pack(">I", len(data)) + name + data
                + struct.pack(">I", zlib.crc32(name + data) & 0xFFFFFFFF))

    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n")
        file.write(chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)))
        file.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        file.write(chunk(b"IEND", b""))
    print(f"wrote {path}")


def capture_window(running, window_id, scale=1):
    x, y, _width, _height = running.geometry(window_id)
    width, height = layout.CLIENT_SIZE
    return running.display.capture(x, y, width * scale, height * scale)


def roll(running, window_id, scale=1):
    x, y = layout.centre(layout.PANELS[window_id].roll)
    running.click(window_id, (x * scale, y * scale))
    time.sleep(ROLL_SECONDS)
    running.move_pointer_away()
    time.sleep(SETTLE_SECONDS)


def switch_to(running, button, window_id):
    _window, rectangle, _shown = layout.SWITCH_BUTTONS[button]
    running.click_control(layout.SWITCH_BUTTONS[button][0], rectangle)
    running.wait_until_visible(window_id)
    time.sleep(SETTLE_SECONDS)


def start(screen, folder):
    running = program.Program(screen, folder, program.SilentAudio())
    running.__enter__()
    running.wait_for_start()
    time.sleep(SETTLE_SECONDS)
    return running


def tour(output):
    with scratch_folder() as folder, VirtualScreen() as screen:
        running = start(screen, folder)
        try:
            roll(running, SURFACE)
            write_png(os.path.join(output, "screenshot-surface.png"), capture_window(running, SURFACE))

            # The odds panel opens beside the window; the picture takes in both.
            screen.display.key_chord(["Control_L", "d"])
            panel = screen.wait_for(lambda: [w for w in running.titled_windows("Odds")
                                             if screen.display.is_viewable(w)], 5, "the odds panel")[0]
            time.sleep(SETTLE_SECONDS)
            x, y, _width, _height = running.geometry(SURFACE)
            px, py, pwidth, pheight = screen.display.geometry(panel)
            right = max(x + layout.CLIENT_SIZE[0], px + pwidth)
            bottom = max(y + layout.CLIENT_SIZE[1], py + pheight)
            write_png(os.path.join(output, "screenshot-odds.png"),
                      screen.display.capture(x, y, right - x, bottom - y))
            screen.display.key_chord(["Control_L", "d"])

            switch_to(running, 50, AIR)
            running.click_control(AIR, layout.AIR_TO_SURFACE_OPTION)
            time.sleep(SETTLE_SECONDS)
            roll(running, AIR)
            write_png(os.path.join(output, "screenshot-air.png"), capture_window(running, AIR))

            switch_to(running, 123, MISC)
            for combo in ATTACK_DAMAGES:
                running.choose_last_item(MISC, combo)
            roll(running, MISC)
            write_png(os.path.join(output, "screenshot-misc.png"), capture_window(running, MISC))
        finally:
            running.__exit__()


def roll_log(output):
    """A few rolls, then the Log beside the window on a wide screen, its first row selected."""
    with scratch_folder() as folder, VirtualScreen(1920, 1080) as screen:
        running = start(screen, folder)
        try:
            roll(running, SURFACE)
            roll(running, SURFACE)
            running.click_control(SURFACE, layout.TORPEDO_OPTION)
            time.sleep(SETTLE_SECONDS)
            roll(running, SURFACE)
            screen.display.key_chord(["Control_L", "l"])
            log = screen.wait_for(lambda: [w for w in running.titled_windows("Log")
                                           if screen.display.is_viewable(w)], 5, "the Log")[0]
            time.sleep(SETTLE_SECONDS)
            lx, ly, lwidth, lheight = screen.display.geometry(log)
            # The first row, under the line naming the dice source and the table's header.
            screen.display.click(lx + 40, ly + 62)
            time.sleep(SETTLE_SECONDS)
            running.move_pointer_away()
            time.sleep(SETTLE_SECONDS)
            x, y, _width, _height = running.geometry(SURFACE)
            right = max(x + layout.CLIENT_SIZE[0], lx + lwidth)
            bottom = max(y + layout.CLIENT_SIZE[1], ly + lheight)
            write_png(os.path.join(output, "screenshot-log.png"), screen.display.capture(x, y, right - x, bottom - y))
        finally:
            running.__exit__()


# A small order of battle for the Roster's picture.
ROSTER = {
    "keldra-roster": 1,
    "units": [
        {"name": "Hood", "kind": "ship",
         "gunnery": {"unit-class": 0, "firepower": 8, "penetration": 4, "crew": "average", "fc-radar": 1,
                     "defense": 6, "armor": 3, "size": 0, "speed": 4}},
        {"name": "Bismarck", "kind": "ship",
         "gunnery": {"unit-class": 0, "firepower": 8, "penetration": 5, "crew": "crack", "fc-radar": 1,
                     "defense": 9, "armor": 5, "size": 0, "speed": 4}},
        {"name": "Prinz Eugen", "kind": "ship", "gunnery": {"unit-class": 1, "firepower": 4, "defense": 5}},
        {"name": "Jervis", "kind": "ship", "gunnery": {"unit-class": 3, "firepower": 2, "crew": "crack"}},
        {"name": "Swordfish", "kind": "aircraft", "air-to-surface": {"weapon": "bombs", "count": 1}},
    ],
}


def roster(output):
    """The Roster beside the gunnery window on a wide screen, listing the ships of a roster file."""
    with scratch_folder() as folder, VirtualScreen(1920, 1080) as screen:
        roster_file = os.path.join(program.user_data_home(folder), "keldra", "roster.json")
        os.makedirs(os.path.dirname(roster_file))
        with open(roster_file, "w", encoding="utf-8") as out:
            json.dump(ROSTER, out, indent=2)
        running = start(screen, folder)
        try:
            screen.display.key_chord(["Control_L", "r"])
            window = screen.wait_for(lambda: [w for w in running.titled_windows("Roster")
                                              if screen.display.is_viewable(w)], 5, "the Roster")[0]
            time.sleep(SETTLE_SECONDS)
            running.move_pointer_away()
            time.sleep(SETTLE_SECONDS)
            x, y, _width, _height = running.geometry(SURFACE)
            rx, ry, rwidth, rheight = screen.display.geometry(window)
            left, top = min(x, rx), min(y, ry)
            right = max(x + layout.CLIENT_SIZE[0], rx + rwidth)
            bottom = max(y + layout.CLIENT_SIZE[1], ry + rheight)
            write_png(os.path.join(output, "screenshot-roster.png"),
                      screen.display.capture(left, top, right - left, bottom - top))
        finally:
            running.__exit__()


def double_density(output):
    os.environ["QT_SCALE_FACTOR"] = "2"
    try:
        with scratch_folder() as folder, VirtualScreen(2560, 1600) as screen:
            running = start(screen, folder)
            try:
                roll(running, SURFACE, scale=2)
                write_png(os.path.join(output, "screenshot-2x.png"), capture_window(running, SURFACE, scale=2))
            finally:
                running.__exit__()
    finally:
        del os.environ["QT_SCALE_FACTOR"]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: screenshots.py PROGRAM OUTPUT-FOLDER")
    os.environ[program.PROGRAM_VARIABLE] = os.path.abspath(sys.argv[1])
    output = sys.argv[2]
    tour(output)
    roll_log(output)
    roster(output)
    double_density(output)


if __name__ == "__main__":
    main()
