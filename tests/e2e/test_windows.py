# SPDX-License-Identifier: MIT
"""The three windows as a user meets them: title, size, place, switching, closing, and the start
without an audio output."""

import os
import time

import layout
import program
from e2e_case import EndToEndTest
from virtualscreen import VirtualScreen

SURFACE, AIR, MISC = layout.SURFACE, layout.AIR, layout.MISC


class PlacementTest(EndToEndTest):
    def test_frame_corner_is_the_centre_of_the_screen_rounded_down(self):
        # Bare Xvfb has no window manager, so the frame is the client area and its corner is exact.
        cases = [
            ("even screen", (1024, 768), (192, 144)),
            ("odd screen", (1023, 767), (191, 143)),
            # -19.5 and -39.5 round toward minus infinity, not toward zero.
            ("screen smaller than the window", (601, 401), (-20, -40)),
        ]
        for name, size, corner in cases:
            with self.subTest(name), VirtualScreen(*size) as screen:
                with program.Program(screen, self.folder, program.SilentAudio()) as running:
                    running.wait_for_start()
                    window = running.windows[SURFACE]
                    self.assertEqual(screen.display.title(window), layout.TITLE)
                    self.assertEqual(running.geometry(SURFACE), (*corner, *layout.CLIENT_SIZE))
                    self.assertEqual(running.visible_windows(), [window])


class SwitchingTest(EndToEndTest):
    screen_size = (1024, 768)

    def test_six_switch_buttons_show_one_window_at_a_time_in_one_place(self):
        running = self.start()
        running.choose_last_item(SURFACE, layout.FIREPOWER)
        running.move_pointer_away()
        time.sleep(0.3)
        surface_before = running.capture(SURFACE)

        # 1 -> 2 -> 3 -> 1 -> 3 -> 2 -> 1: every button once.
        for button in [50, 123, 177, 51, 178, 122]:
            shown_in, rectangle, shows = layout.SWITCH_BUTTONS[button]
            with self.subTest(button=button):
                running.click_control(shown_in, rectangle)
                window = running.wait_until_visible(shows)
                self.assertEqual(self.screen.display.title(window), layout.TITLE)
                self.assertEqual(running.geometry(shows), (192, 144, *layout.CLIENT_SIZE))
                # Hiding unmaps; a window that merely moved or was lowered would still be viewable.
                for other, other_window in running.windows.items():
                    if other != shows:
                        self.assertFalse(self.screen.display.is_viewable(other_window), f"window {other}")
        self.assertEqual(len(running.windows), 3)

        # A switch resets nothing: window 1 looks exactly as it did before the tour.
        running.move_pointer_away()
        time.sleep(0.3)
        self.assertEqual(running.capture(SURFACE).differing_pixels(surface_before), 0)


class EndingTest(EndToEndTest):
    def test_closing_any_window_ends_the_program_with_status_0(self):
        # (case, switch buttons pressed first, window then visible and closed)
        cases = [("window 1", [], SURFACE), ("window 2", [50], AIR), ("window 3", [51], MISC)]
        for name, switches, closed in cases:
            with self.subTest(name), program.Program(self.screen, self.folder, program.SilentAudio()) as running:
                running.wait_for_start()
                for button in switches:
                    shown_in, rectangle, shows = layout.SWITCH_BUTTONS[button]
                    running.click_control(shown_in, rectangle)
                    running.wait_until_visible(shows)
                running.request_close(closed)
                self.assertEqual(running.wait_for_exit(timeout=10), 0)

    def test_alt_f4_ends_the_program_with_status_0(self):
        # Without a window manager to turn Alt+F4 into a close request, the window itself must.
        running = self.start()
        running.click(SURFACE, (320, 470))  # the bare face of the window: takes the keyboard, does nothing
        self.screen.display.key_chord(["Alt_L", "F4"])
        self.assertEqual(running.wait_for_exit(timeout=10), 0)


class NoAudioTest(EndToEndTest):
    def test_error_box_is_the_only_window_and_ok_ends_with_one_line_and_status_1(self):
        errors = self.enterContext(open(os.path.join(self.folder, "stderr.txt"), "w+"))
        running = program.Program(self.screen, self.folder, program.NoAudio(), stderr=errors)
        self.enterContext(running)
        box = self.screen.wait_for(lambda: running.visible_windows(layout.ERROR_TITLE), 20, "the error box")
        self.assertEqual(len(box), 1)
        # Give a window that should not be there the time to show up.
        time.sleep(0.5)
        self.assertEqual(self.screen.display.viewable_windows(), box)
        self.assertEqual(running.titled_windows(layout.TITLE), [])
        self.assertTrue(running.is_running(), "the program ended before the box was dismissed")

        errors.seek(0)
        self.assertEqual(errors.read(), "", "a line before the box was dismissed")

        self.screen.display.key("Return")
        self.assertEqual(running.wait_for_exit(timeout=10), 1)
        errors.seek(0)
        lines = errors.read().splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertRegex(lines[0], r"^keldra: can't open the audio output: OpenAL .+")
