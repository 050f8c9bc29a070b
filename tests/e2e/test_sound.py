# SPDX-License-Identifier: MIT
"""The sounds of rolls whose steps the inputs fix, heard in the captured output: each begins in the
order of the steps and at the spacing of their pauses."""

import os
import time
import unittest

import audio
import layout
import program
from e2e_case import ListeningTest, timeline

SURFACE, MISC = layout.SURFACE, layout.MISC

# Every sound a window can play, so that a sound out of place shows as an extra one.
WINDOW_1_SOUNDS = ["Guns", "GunHit", "GunMiss", "TorpLnch", "TorpHit", "DudTorp"]
WINDOW_3_SOUNDS = ["Sonar", "DCMiss", "DCHit"]


class SoundFinderTest(unittest.TestCase):
    """The finder that the listening tests rely on places every one of the program's sounds, also
    those that open with a whistle, in a mix laid out as the cues of a roll lay it out."""

    def test_every_sound_is_placed_where_its_cue_starts_it(self):
        folder = program.files_folder()
        if not os.path.isdir(folder):
            self.fail(f"the generated pictures and sounds are missing ({folder}): build keldra_files")
        sounds = {name[:-4]: audio.read_wav(os.path.join(folder, name))
                  for name in sorted(os.listdir(folder)) if name.endswith(".wav")}
        self.assertEqual(len(sounds), 13)
        rate = sounds["Guns"].rate
        # Each sound once, then the repeats of rolls: the same sound cue after cue, each starting
        # just as the tail of the one before has died away.
        pauses = {"AAA": 2500, "AirHit": 750, "ATA": 1400, "GunHit": 800, "GunMiss": 600, "Guns": 1300,
                  "Sonar": 600, "TorpHit": 1000, "TorpLnch": 600, "DCMiss": 600, "DCHit": 800,
                  "DudTorp": 600, "BombHit": 800}
        cues = [(name, pauses[name]) for name in sorted(sounds)]
        cues += [("TorpLnch", 600)] * 3 + [("GunMiss", 600), ("BombHit", 800), ("BombHit", 800)]
        starts = timeline(cues)
        mix = [0.0] * (int(rate * (starts[-1][1] + 3000) / 1000))
        for name, at_ms in starts:
            begin = int(rate * (200 + at_ms) / 1000)
            for index, value in enumerate(sounds[name].samples):
                mix[begin + index] += value

        found = audio.SoundFinder(sounds).find(audio.Sound(rate, mix))
        self.assertEqual([name for name, _ in found], [name for name, _ in starts])
        for (name, begin), (_, at_ms) in zip(found, starts):
            self.assertAlmostEqual(begin * 1000.0 / rate, 200 + at_ms, delta=1.0, msg=name)


class KnownRollSoundTest(ListeningTest):
    def roll_and_listen(self, window_id, setup, cues, candidates):
        running, capture = self.start_listening()
        setup(running)
        running.click_control(window_id, layout.PANELS[window_id].roll)
        time.sleep(sum(pause for _, pause in cues) / 1000.0 + 0.8)
        running.request_close(window_id)
        self.assertEqual(running.wait_for_exit(timeout=10), 0)
        self.assert_rolls_heard(self.heard(capture, candidates), [cues])

    def test_gunnery_at_full_firepower_plays_the_guns_and_four_hits(self):
        # Firepower 20 against defense 0 leaves a total of at least 17: level 4 whatever the dice.
        def setup(running):
            running.choose_last_item(SURFACE, layout.FIREPOWER)

        cues = [("Guns", 1300)] + [("GunHit", 800)] * 4
        self.roll_and_listen(SURFACE, setup, cues, WINDOW_1_SOUNDS)

    def test_six_torpedoes_of_damage_20_play_six_launches_and_four_hits(self):
        # Six fired: at least 6 - 5 = 1 hit. Damage 20 with nothing against it: level 4.
        def setup(running):
            # Waits for the mode switch to enable the torpedo lists before it uses them.
            running.click_until_changed(SURFACE, layout.TORPEDO_OPTION, layout.combo_area(layout.TORPEDOES_FIRED))
            running.choose_last_item(SURFACE, layout.TORPEDOES_FIRED)
            running.choose_last_item(SURFACE, layout.TORPEDO_DAMAGE)

        cues = [("TorpLnch", 600)] * 6 + [("TorpHit", 1000)] * 4
        self.roll_and_listen(SURFACE, setup, cues, WINDOW_1_SOUNDS)

    def test_anti_submarine_at_full_rating_plays_four_depth_charge_hits(self):
        # ASW rating 10 against defense 0: a total of at least 5, so detected at level 4.
        def setup(running):
            shown_in, rectangle, shows = layout.SWITCH_BUTTONS[51]
            running.click_control(shown_in, rectangle)
            running.wait_until_visible(shows)
            running.choose_last_item(MISC, layout.ASW_RATING)

        cues = [("DCHit", 800)] * 4
        self.roll_and_listen(MISC, setup, cues, WINDOW_3_SOUNDS)
