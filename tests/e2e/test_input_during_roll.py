# SPDX-License-Identifier: MIT
"""Input given while a roll plays out waits for the roll's end and is then handled in the order it
was given. Every roll here is gunnery at firepower 20: level 4, the guns and four hits, 4500 ms of
pauses, so a roll's end is known without looking."""

import time

import layout
from e2e_case import EndToEndTest, ListeningTest

SURFACE, AIR = layout.SURFACE, layout.AIR
ROLL = layout.PANELS[SURFACE].roll
ROLL_SECONDS = 4.5
GUNNERY_LEVEL_4 = [("Guns", 1300)] + [("GunHit", 800)] * 4
SOUNDS = ["Guns", "GunHit"]
# A pause may end a millisecond early; anything handled during the roll would come seconds early.
EARLY_SECONDS = 0.05


class InputDuringRollTest(ListeningTest):
    screen_size = (1024, 768)

    def setUp(self):
        super().setUp()
        self.running, self.capture = self.start_listening()
        self.running.choose_last_item(SURFACE, layout.FIREPOWER)

    def press_roll(self):
        self.running.click_control(SURFACE, ROLL)
        return time.monotonic()

    def close_and_listen(self, window_id, rolls):
        self.running.request_close(window_id)
        self.assertEqual(self.running.wait_for_exit(timeout=10), 0)
        self.assert_rolls_heard(self.heard(self.capture, SOUNDS), [GUNNERY_LEVEL_4] * rolls)

    def test_second_press_plays_a_second_full_roll_after_the_first(self):
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.5)
        # The roll button has the focus since the click, so Space presses it again.
        self.screen.display.key("space")
        self.sleep_until(pressed + 2 * ROLL_SECONDS + 0.8)
        self.close_and_listen(SURFACE, rolls=2)

    def test_switch_given_after_a_second_press_shows_after_both_rolls(self):
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.3)
        self.running.click_control(SURFACE, ROLL)
        self.sleep_until(pressed + 0.6)
        self.running.click_control(SURFACE, layout.SWITCH_BUTTONS[50][1])

        self.running.wait_until_visible(AIR, timeout=2 * ROLL_SECONDS + 5)
        shown = time.monotonic()
        self.assertGreaterEqual(shown - pressed, 2 * ROLL_SECONDS - EARLY_SECONDS)
        self.close_and_listen(AIR, rolls=2)

    def test_close_given_during_a_roll_ends_the_program_after_it(self):
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.5)
        self.running.request_close(SURFACE)
        self.assertEqual(self.running.wait_for_exit(timeout=ROLL_SECONDS + 5), 0)
        self.assertGreaterEqual(self.running.ended - pressed, ROLL_SECONDS - EARLY_SECONDS)
        self.assert_rolls_heard(self.heard(self.capture, SOUNDS), [GUNNERY_LEVEL_4])

    def test_close_given_after_a_second_press_waits_for_both_rolls(self):
        pressed = self.press_roll()
        self.sleep_until(pressed + 0.3)
        self.running.click_control(SURFACE, ROLL)
        self.sleep_until(pressed + 0.6)
        self.running.request_close(SURFACE)
        self.assertEqual(self.running.wait_for_exit(timeout=2 * ROLL_SECONDS + 5), 0)
        self.assertGreaterEqual(self.running.ended - pressed, 2 * ROLL_SECONDS - EARLY_SECONDS)
        self.assert_rolls_heard(self.heard(self.capture, SOUNDS), [GUNNERY_LEVEL_4] * 2)


class ClicksDuringRollTest(EndToEndTest):
    """Clicks on controls, given during a roll at the program's start values (gunnery; the roll
    lasts at most 4500 ms, whatever the dice)."""

    screen_size = (1024, 768)
    longest_roll_seconds = 4.5

    def test_click_on_a_control_that_an_earlier_click_enables_is_not_lost(self):
        running = self.start()
        running.click_control(SURFACE, ROLL)
        pressed = time.monotonic()
        self.sleep_until(pressed + 0.3)
        # "Torpedo Combat?" enables the torpedo group, its "Evading?" boxes among it.
        running.click_control(SURFACE, layout.TORPEDO_OPTION)
        self.sleep_until(pressed + 0.6)
        running.click_control(SURFACE, layout.ATTACKER_EVADING_TORPEDO)

        self.sleep_until(pressed + self.longest_roll_seconds + 0.5)
        running.move_pointer_away()
        time.sleep(0.3)
        screen = running.capture(SURFACE)
        self.assertNotEqual(screen.crop(*layout.ATTACKER_EVADING_TORPEDO),
                            screen.crop(*layout.TARGET_EVADING_TORPEDO),
                            "the attacker's \"Evading?\" is not ticked: its click was lost")
