# SPDX-License-Identifier: MIT
"""The journal of the evening on the real program: killed with SIGKILL during a roll's pauses, the
program's next start has every roll that had shown back in its Log, and the evening goes on in its
journal to the normal close. The journal is read here as the program writes it: one record a line, each line
its body's length and CRC-32 before the body."""

import os
import time
import zlib

import layout
from e2e_case import EndToEndTest

SURFACE = layout.SURFACE
ROLL = layout.PANELS[SURFACE].roll
# Gunnery at firepower 20: the guns and four hits, 4500 ms of pauses before the level shows.
ROLL_SECONDS = 4.5


def journal_records(path):
    """The (kind, payload) of every line whose check holds, and whether the last one was torn."""
    with open(path, "rb") as journal:
        text = journal.read()
    records = []
    lines = text.split(b"\n")
    torn = lines[-1] != b""
    # A torn last piece has no line break after it: it is left out, as the program leaves it out.
    for line in lines[:-1]:
        length, check, body = line.split(b" ", 2)
        assert int(length) == len(body), line[:80]
        assert int(check, 16) == zlib.crc32(body), line[:80]
        kind, _, payload = body.partition(b" ")
        records.append((kind.decode(), payload))
    return records, torn


class JournalTest(EndToEndTest):
    screen_size = (1024, 768)

    def test_rolls_shown_before_a_kill_during_a_rolls_pauses_are_back_at_the_next_start(self):
        state_home = os.path.join(self.folder, "state")
        journal = os.path.join(state_home, "keldra", "journal.log")
        running = self.start(state_home=state_home)
        running.choose_last_item(SURFACE, layout.FIREPOWER)
        for _ in range(2):
            running.click_control(SURFACE, ROLL)
            time.sleep(ROLL_SECONDS + 1.0)
        # Begun once the windows are built, which may be after window 1 shows; the player's alone.
        self.assertEqual(os.stat(journal).st_mode & 0o777, 0o600)
        # The third roll's sounds play; its level has not shown.
        running.click_control(SURFACE, ROLL)
        time.sleep(1.0)
        running.kill()

        records, torn = journal_records(journal)
        self.assertFalse(torn)
        rolls = [payload for kind, payload in records if kind == "roll"]
        self.assertEqual([kind for kind, _ in records], ["journal", "roll", "roll"])
        self.assertEqual(len(rolls), 2)

        again = self.start(state_home=state_home)
        again.request_close(SURFACE)
        self.assertEqual(again.wait_for_exit(timeout=10), 0)
        # The same evening goes on in the journal written anew, its close marked at its end.
        kept, torn = journal_records(journal)
        self.assertFalse(torn)
        self.assertEqual([payload for kind, payload in kept if kind == "roll"], rolls)
        self.assertEqual(kept[-1], ("end", b""))
