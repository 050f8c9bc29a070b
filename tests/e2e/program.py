# SPDX-License-Identifier: MIT
"""Starts the built program on a virtual screen and watches it as a user would."""

import os
import subprocess
import tempfile
import time

import layout

# Set by run_e2e.py from the build.
PROGRAM_VARIABLE = "KELDRA_E2E_PROGRAM"


def program_path():
    path = os.environ.get(PROGRAM_VARIABLE)
    if not path:
        raise RuntimeError(f"{PROGRAM_VARIABLE} names no program")
    return path


def files_folder():
    return os.path.join(os.path.dirname(program_path()), "Files")


def user_data_home(folder):
    """The XDG_DATA_HOME the program is started with: players' own files go in keldra/Files."""
    return os.path.join(folder, "data")


class AudioCapture:
    """OpenAL Soft writes the mixed output to a WAV file, at the given rate, in real time.

    One channel of float samples, so sounds add without clipping; no limiter and no dither, so
    what is written is the plain sum of the sounds. A sound starts at the first mixing period after
    it is played, so the period is the resolution of every onset: 64 frames is 2.9 ms at 22.05 kHz.
    """

    def __init__(self, folder, rate, period_frames=64):
        self.path = os.path.join(folder, "mix.wav")
        self._config = os.path.join(folder, "alsoft.conf")
        with open(self._config, "w") as config:
            config.write(
                "[general]\n"
                "drivers = wave\n"
                f"frequency = {rate}\n"
                "channels = mono\n"
                "sample-type = float32\n"
                f"period_size = {period_frames}\n"
                "output-limiter = false\n"
                "dither = false\n"
                "[wave]\n"
                f"file = {self.path}\n")

    def environment(self):
        return {"ALSOFT_CONF": self._config, "ALSOFT_DRIVERS": "wave"}


class NoAudio:
    """No output that OpenAL Soft can open, as on a machine without a sound card."""

    def environment(self):
        return {"ALSOFT_DRIVERS": "no-such-driver"}


class SilentAudio:
    """An output that mixes into nothing: for tests that don't listen."""

    def environment(self):
        return {"ALSOFT_DRIVERS": "null"}


class Program:
    """The running program. Its windows are learnt as they first appear: window 1 at the start,
    windows 2 and 3 when a switch first shows them (Qt creates a window's X window on first show)."""

    def __init__(self, screen, folder, audio, stderr=None, arguments=(), state_home=None):
        self.screen = screen
        self.display = screen.display
        self.windows = {}
        environment = {key: value for key, value in os.environ.items() if not key.startswith("ALSOFT_")}
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # The players' own files of the scratch folder, never those of whoever runs the tests.
        # The journal of the evening in a state folder of this start's own unless one is given (to start
        # again after a kill): never the tester's, nor one an earlier start left.
        if state_home is None:
            state_home = tempfile.mkdtemp(prefix="state-", dir=folder)
        self.state_home = state_home
        environment.update(DISPLAY=screen.name, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                           XDG_DATA_HOME=user_data_home(folder), XDG_STATE_HOME=state_home)
        environment.update(audio.environment())
        self.started = time.monotonic()
        self._process = subprocess.Popen([program_path(), *arguments], env=environment, cwd=folder,
                                         stderr=stderr)
        self.ended = None

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self._process.poll() is None:
            self._process.kill()
            self._process.wait()

    # Windows.

    def titled_windows(self, title=layout.TITLE):
        return self.display.windows_titled(title)

    def visible_windows(self, title=layout.TITLE):
        return [window for window in self.titled_windows(title) if self.display.is_viewable(window)]

    def wait_for_start(self, timeout=20.0):
        """Waits for window 1 and returns it."""
        visible = self.screen.wait_for(lambda: self._alive() and self.visible_windows(), timeout, "window 1")
        self.windows[layout.SURFACE] = visible[0]
        return visible[0]

    def wait_until_visible(self, window_id, timeout=10.0):
        """Waits until exactly one window is visible and it is not one of the other known windows."""
        others = {window for known_id, window in self.windows.items() if known_id != window_id}

        def shown():
            visible = self.visible_windows()
            if len(visible) == 1 and visible[0] not in others and (
                    window_id not in self.windows or self.windows[window_id] == visible[0]):
                return visible[0]
            return None

        window = self.screen.wait_for(shown, timeout, f"window {window_id} alone")
        self.windows[window_id] = window
        return window

    def wait_for_odds_panel(self, timeout=10.0):
        """Waits until the odds panel is shown and returns its window."""
        return self.screen.wait_for(lambda: (self.visible_windows(layout.ODDS_TITLE) or [None])[0], timeout,
                                    "the odds panel", interval=0.005)

    def capture_odds_panel(self, panel):
        """The panel as it shows on the screen."""
        return self.display.capture(*self.display.geometry(panel))

    def geometry(self, window_id):
        return self.display.geometry(self.windows[window_id])

    # Input.

    def click(self, window_id, point):
        """Clicks a point of a window's client area."""
        x, y, _width, _height = self.geometry(window_id)
        self.display.click(x + point[0], y + point[1])

    def click_control(self, window_id, rectangle):
        self.click(window_id, layout.centre(rectangle))

    def click_until_changed(self, window_id, rectangle, area, timeout=5.0):
        """Clicks a control, then waits until `area` of the window looks different: for a click whose
        effect the next input needs. Clicks that wait in Qt's queue together (while the program is
        still starting, say) are all delivered before the program has handled the first."""
        before = self.capture(window_id).crop(*area)
        self.click_control(window_id, rectangle)
        self.screen.wait_for(lambda: self.capture(window_id).crop(*area) != before, timeout,
                             "the click to take effect")

    def choose_last_item(self, window_id, combo):
        """Opens a combo box and picks its last item with the keyboard. The list is a window of its
        own, so its showing and going tell when the keys can be sent and when they have been taken."""
        alone = len(self.display.viewable_windows())
        self.click(window_id, layout.combo_face(combo))
        self.screen.wait_for(lambda: len(self.display.viewable_windows()) > alone, 5, "the list to open")
        # The list takes the keyboard once it is shown; give it that moment.
        time.sleep(0.1)
        self.display.key("End")
        self.display.key("Return")
        self.screen.wait_for(lambda: len(self.display.viewable_windows()) == alone, 5, "the list to close")

    def move_pointer_away(self):
        """Moves the pointer to the screen's far corner, off the windows, so no control is hovered."""
        self.display.move_pointer(self.screen.width - 1, self.screen.height - 1)

    def toggle_odds(self):
        """Ctrl+D, which shows or hides the odds panel."""
        self.display.key_chord(["Control_L", "d"])

    def request_close(self, window_id):
        self.display.request_close(self.windows[window_id])

    # Looking.

    def capture(self, window_id):
        width, height = layout.CLIENT_SIZE
        return self.display.capture(0, 0, width, height, window=self.windows[window_id])

    # The end.

    def _alive(self):
        return self._process.poll() is None

    def wait_for_exit(self, timeout):
        """Waits for the program to end; returns its exit status and notes when it was seen to end."""
        deadline = time.monotonic() + timeout
        while self._process.poll() is None:
            if time.monotonic() > deadline:
                raise AssertionError(f"the program was still running {timeout} s later")
            time.sleep(0.01)
        self.ended = time.monotonic()
        return self._process.returncode

    def is_running(self):
        return self._alive()

    def kill(self):
        """SIGKILL, as a frozen program is ended: nothing of it runs after."""
        self._process.kill()
        self._process.wait()
        self.ended = time.monotonic()
