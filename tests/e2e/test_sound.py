# SPDX-License-Identifier: MIT
"""The sounds of rolls whose steps the inputs fix, heard in the captured output: each begins in the
order of the steps and at the spacing of their pauses."""

import time

import layout
from e2e_case import ListeningTest

SURFACE, MISC = layout.SURFACE, layout.MISC

# GunMiss opens with a soft whistle and cannot be found by its start; any sound out of place still
# shows as a missing or extra one.
WINDOW_1_SOUNDS = ["Guns", "GunHit", "TorpLnch", "TorpHit", "DudTorp"]
WINDOW_3_SOUNDS = ["Sonar", "DCMiss", "DCHit"]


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
