# SPDX-License-Identifier: MIT
"""The three windows pixel for pixel against pictures of them taken from the program as it stood
before its start-up was made faster (window 1 built before it is shown, the font choice kept per
face, the audio device paused while silent): that work must change nothing a user can see. The
pictures depend on the fonts installed, so they are taken again, deliberately, when the looks
are meant to change:

    KELDRA_E2E_WRITE_REFERENCE=1 python3 tests/e2e/run_e2e.py build/test/bin/keldra test_look
"""

import gzip
import os
import time

import images
import layout
from e2e_case import EndToEndTest

SURFACE, AIR, MISC = layout.SURFACE, layout.AIR, layout.MISC
REFERENCE_FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference")
WRITE_VARIABLE = "KELDRA_E2E_WRITE_REFERENCE"


def reference_path(window_id):
    return os.path.join(REFERENCE_FOLDER, f"window{window_id}.ppm.gz")


def read_ppm(path):
    """Reads a binary PPM (P6, 8 bits a channel), compressed with gzip."""
    with gzip.open(path, "rb") as file:
        data = file.read()
    fields, offset = [], 0
    while len(fields) < 4:
        while data[offset:offset + 1].isspace():
            offset += 1
        end = offset
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[offset:end])
        offset = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path} is not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return images.Image(width, height, data[offset + 1:offset + 1 + width * height * 3])


def write_ppm(path, image):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # mtime 0: the same picture gives the same file.
    with open(path, "wb") as raw, gzip.GzipFile(fileobj=raw, mode="wb", mtime=0) as file:
        file.write(b"P6\n%d %d\n255\n" % (image.width, image.height))
        file.write(image.rgb)


def difference_box(first, second):
    """The smallest rectangle (x, y, width, height) that holds every pixel that differs."""
    xs, ys = [], []
    for y in range(first.height):
        for x in range(first.width):
            if first.pixel(x, y) != second.pixel(x, y):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) if xs else None


class LookTest(EndToEndTest):
    screen_size = (1024, 768)

    def settled_capture(self, running, window_id):
        """The window once captures a moment apart agree, with the pointer off every window. A window
        just mapped may show its bare background for a while on a busy machine, so the first capture
        waits a second."""
        running.move_pointer_away()
        time.sleep(1.0)
        previous = running.capture(window_id)

        def same_twice():
            nonlocal previous
            time.sleep(0.3)
            current = running.capture(window_id)
            settled = current == previous
            previous = current
            return settled

        self.screen.wait_for(same_twice, 10, f"window {window_id} to stop changing")
        return previous

    def assert_looks_as_reference(self, window_id, picture):
        path = reference_path(window_id)
        if os.environ.get(WRITE_VARIABLE):
            write_ppm(path, picture)
            return
        reference = read_ppm(path)
        self.assertEqual((picture.width, picture.height), (reference.width, reference.height))
        differing = picture.differing_pixels(reference)
        self.assertEqual(differing, 0,
                         f"window {window_id}: {differing} pixels differ, within (x, y, width, height) "
                         f"{difference_box(picture, reference)}")

    def test_the_three_windows_look_as_before(self):
        running = self.start()
        self.assert_looks_as_reference(SURFACE, self.settled_capture(running, SURFACE))
        for button, window_id in [(50, AIR), (123, MISC)]:
            shown_in, rectangle, _shows = layout.SWITCH_BUTTONS[button]
            running.click_control(shown_in, rectangle)
            running.wait_until_visible(window_id)
            self.assert_looks_as_reference(window_id, self.settled_capture(running, window_id))

    def test_qt_options_given_to_the_program_change_nothing(self):
        # Each would act if Qt read the command line: a mirrored window, another style, and a
        # platform that does not exist, which used to end the program at once with status 134.
        running = self.start(arguments=["-reverse", "-style=windows", "-platform", "no-such-platform"])
        self.assert_looks_as_reference(SURFACE, self.settled_capture(running, SURFACE))
