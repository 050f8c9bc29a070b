# SPDX-License-Identifier: MIT
"""Players' own pictures as a player brings them: a file in $XDG_DATA_HOME/keldra/Files takes the
place of the shipped file of its name, and one that can't be read, a FIFO among them, falls back to
the shipped file with one line on standard error, without holding up the start."""

import os
import struct

import layout
import program
from e2e_case import EndToEndTest

SURFACE = layout.SURFACE


def write_solid_bmp(path, width, height, rgb):
    """A 24-bit bottom-up BMP file of one colour."""
    stride = (width * 3 + 3) // 4 * 4
    row = bytes((rgb[2], rgb[1], rgb[0])) * width + bytes(stride - width * 3)
    pixels = row * height
    with open(path, "wb") as file:
        file.write(b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54))
        file.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0))
        file.write(pixels)


class OwnFilesTest(EndToEndTest):
    def test_an_own_picture_replaces_its_file_and_broken_ones_fall_back_with_a_line_each(self):
        own = os.path.join(program.user_data_home(self.folder), "keldra", "Files")
        os.makedirs(own)
        colour = (200, 30, 40)
        write_solid_bmp(os.path.join(own, "ship0.bmp"), 253, 63, colour)
        with open(os.path.join(own, "red0.bmp"), "w") as broken:
            broken.write("not a picture")
        # Nothing ever writes to it: opened as a plain file would be, it would block the start.
        os.mkfifo(os.path.join(own, "blue0.bmp"))

        panel = layout.PANELS[SURFACE]
        with open(os.path.join(self.folder, "stderr.txt"), "w+") as errors:
            running = self.start(stderr=errors)
            self.screen.wait_for(
                lambda: running.capture(SURFACE).crop(*panel.target).distinct_colours() == {bytes(colour)}, 10,
                "the player's own ship picture")
            shot = running.capture(SURFACE)
            self.assertEqual(shot.crop(*panel.red_die), self.picture("red0"))
            self.assertEqual(shot.crop(*panel.blue_die), self.picture("blue0"))
            running.request_close(SURFACE)
            self.assertEqual(running.wait_for_exit(timeout=10), 0)
            errors.seek(0)
            messages = [line for line in errors.read().splitlines() if line.startswith("keldra:")]

        self.assertEqual(messages, [
            f"keldra: ignoring {os.path.join(own, 'red0.bmp')}: not a BMP picture of a kind Keldra reads: "
            'it does not begin with "BM"',
            f"keldra: ignoring {os.path.join(own, 'blue0.bmp')}: not a regular file"])
