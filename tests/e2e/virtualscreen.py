# SPDX-License-Identifier: MIT
"""A private Xvfb server of a chosen size, so tests can run side by side and know their screen."""

import os
import shutil
import subprocess
import tempfile
import time

from xdisplay import Display


class VirtualScreen:
    def __init__(self, width=1280, height=1024):
        self.width = width
        self.height = height
        self.name = None
        self.display = None
        self._server = None

    def __enter__(self):
        xvfb = shutil.which("Xvfb")
        if xvfb is None:
            raise FileNotFoundError("Xvfb is not installed")
        # Xvfb picks a free display number and writes it once it accepts connections.
        read_end, write_end = os.pipe()
        self._server = subprocess.Popen(
            [xvfb, "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announcements:
            number = announcements.readline().strip()
        if not number:
            self._server.kill()
            self._server.wait()
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"
        self.display = Display(self.name)
        return self

    def __exit__(self, *_):
        if self.display is not None:
            self.display.close()
        if self._server is not None:
            self._server.terminate()
            try:
                self._server.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._server.kill()
                self._server.wait()

    def wait_for(self, condition, timeout, what, interval=0.02):
        """Polls `condition` until it returns a true value, which is returned."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout} s waiting for {what}")
            time.sleep(interval)


def scratch_folder():
    return tempfile.TemporaryDirectory(prefix="keldra-e2e-")
