# SPDX-License-Identifier: MIT
"""The common ground of the end-to-end tests: a private screen, a scratch folder, the program."""

import os
import shutil
import time
import unittest

import audio
import images
import program
import xdisplay
from virtualscreen import VirtualScreen, scratch_folder


class EndToEndTest(unittest.TestCase):
    """Each test gets an X server of its own, of `screen_size`, so tests can run side by side."""

    screen_size = (1280, 1024)

    def setUp(self):
        if shutil.which("Xvfb") is None:
            self.skipTest("Xvfb is not installed")
        try:
            xdisplay.load_libraries()
        except xdisplay.MissingLibrary as missing:
            self.skipTest(str(missing))
        self.folder = self.enterContext(scratch_folder())
        self.screen = self.enterContext(VirtualScreen(*self.screen_size))

    def start(self, audio_output=None, stderr=None, arguments=(), state_home=None):
        """Starts the program and waits for window 1; returns the running program. A fresh state
        folder unless `state_home` names one, as a start after a kill needs the killed one's."""
        launched = self.enterContext(
            program.Program(self.screen, self.folder, audio_output or program.SilentAudio(), stderr, arguments,
                            state_home))
        launched.wait_for_start()
        return launched

    def start_listening(self):
        """Starts the program with its sound written to a file, at the rate of its own sounds so
        that the mix holds them unresampled. Returns the program and the capture."""
        capture = program.AudioCapture(self.folder, self.sounds()["Guns"].rate)
        return self.start(capture), capture

    # The program's own files.

    def files(self):
        folder = program.files_folder()
        if not os.path.isdir(folder):
            self.fail(f"the generated pictures and sounds are missing ({folder}): build keldra_files")
        return folder

    def picture(self, name):
        return images.read_bmp(os.path.join(self.files(), f"{name}.bmp"))

    def sounds(self):
        if not hasattr(self, "_sounds"):
            folder = self.files()
            self._sounds = {name[:-4]: audio.read_wav(os.path.join(folder, name))
                            for name in sorted(os.listdir(folder)) if name.endswith(".wav")}
        return self._sounds

    # Time.

    @staticmethod
    def sleep_until(moment):
        delay = moment - time.monotonic()
        if delay > 0:
            time.sleep(delay)


def timeline(cues):
    """[(sound, pause ms)] of a roll's cues -> [(sound, start ms)], the first cue at 0."""
    starts, at = [], 0
    for sound, pause_ms in cues:
        starts.append((sound, at))
        at += pause_ms
    return starts


class ListeningTest(EndToEndTest):
    """Tests that read the program's sound back from the captured mix."""

    # The mix is written as it plays; other tests beside it would only add load for nothing.
    run_alone = True

    # How far a sound may begin from its place in its roll. Wide enough for a loaded machine to keep,
    # yet well under the shortest pause (600 ms), so a missing or doubled pause still shows; how
    # exactly the cues keep time is for the benchmark to say (bench/README.md).
    tolerance_ms = 100.0

    def heard(self, capture, candidates):
        """(sound, start ms) of every sound among `candidates` that begins in the captured mix."""
        mix = audio.read_wav(capture.path)
        sounds = self.sounds()
        finder = audio.SoundFinder({name: sounds[name] for name in candidates})
        return [(name, start * 1000.0 / mix.rate) for name, start in finder.find(mix)]

    def assert_rolls_heard(self, heard, rolls):
        """The cues of the rolls, each roll a list of (sound, pause ms), were heard in order. Within
        a roll every sound begins, counted from the roll's first, where the pauses before it put
        it; a roll begins no sooner than the last pause of the roll before it has run out."""
        expected = []
        for number, cues in enumerate(rolls):
            expected += [(number, sound, at) for sound, at in timeline(cues)]
        report = _report(heard, expected)
        if os.environ.get("KELDRA_E2E_VERBOSE"):
            print(report)
        self.assertEqual([name for name, _ in heard], [sound for _, sound, _ in expected], report)

        index, previous_end = 0, None
        for cues in rolls:
            first = heard[index][1]
            if previous_end is not None:
                self.assertGreaterEqual(first, previous_end - self.tolerance_ms, report)
            for (_, at), (_, expected_ms) in zip(heard[index:index + len(cues)], timeline(cues)):
                self.assertLessEqual(abs(at - first - expected_ms), self.tolerance_ms, report)
            previous_end = first + sum(pause for _, pause in cues)
            index += len(cues)


def _report(heard, expected):
    lines = ["", "cue  heard              expected (from the start of its roll)"]
    roll_start = {}
    for index in range(max(len(heard), len(expected))):
        number, sound, at = expected[index] if index < len(expected) else (None, "-", 0)
        if index < len(heard):
            name, heard_at = heard[index]
            roll_start.setdefault(number, heard_at)
            offset = heard_at - roll_start[number]
            heard_text = f"{name:>9} {offset:+8.1f} ms"
        else:
            heard_text = f"{'-':>9} {'':>11}"
        lines.append(f"{index:3}  {heard_text}  roll {number}: {sound:>9} {at:+6d} ms")
    return "\n".join(lines)
