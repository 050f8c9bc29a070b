#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads the accessibility tree of the running program through AT-SPI, as a screen reader does,
and checks that every input and result field is named by the caption the user sees beside it and
that every picture says what it shows, also after a roll has changed it.

Run by run-atspi-test.sh, which provides the session bus, the accessibility bus and the display.
"""

import collections
import re
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

TIMEOUT_S = 20

# What each window must show a screen reader, by role: the names, each as often as it occurs.
SURFACE = {
    "combo box": ["RANGE (HEXES):", "UNIT CLASS:", "FirePower Rating", "Penetration Rating", "Crew Quality",
                  "Defense Rating", "Armor Rating", "Size Rating", "Speed", "RANGE (HEXES)", "# Torpedoes Fired",
                  "Torpedo Damage", "Crew Quality", "Defense Rating", "TPS Rating", "Speed",
                  "Custom\\Optional Modifier", "Custom\\Optional Modifier", "Size"],
    "check box": ["Evading?", "FC Radar?", "Poor Weather?", "Night?", "Target in Bow/Stern Arc?", "Evading?",
                  "Long Lance [T93] Torpedo?", "Evading?", "Evading?", "Night?", "Line Abreast?"],
    "radio button": ["Gunnery Combat?", "Torpedo Combat?"],
    "text": ["# Torp Hits:", "DAMAGE LEVEL"],
    "image": ["Ship, undamaged", "Red die: not rolled yet", "Blue die: not rolled yet"],
}
AIR = {
    "combo box": ["Attacker ATA Rating", "Defense Rating", "Pilot Quality", "Pilot Quality", "AA Battery Rating",
                  "Battery Type", "Defense Rating", "Altitude", "Weapon Type", "# of Bombs", "Altitude",
                  "Pilot Quality", "Custom\\Optional Modifier", "Custom\\Optional Modifier",
                  "Custom\\Optional Modifier", "Weapon Damage", "Speed", "Defense", "Size", "Armor"],
    "check box": ["Poor Weather?", "Night?", "Radar?", "Poor Weather?", "Night?", "Radar?", "Poor Weather?",
                  "Night?", "Kamikaze Attack?"],
    "radio button": ["Air-To-Air Combat?", "Anti-Aircraft Combat?", "Air-To-Surface Combat?"],
    "text": ["# HITS:", "DAMAGE LEVEL"],
    "image": ["Aircraft, undamaged", "Red die: not rolled yet", "Blue die: not rolled yet"],
}
MISC = {
    "combo box": ["ASW Rating", "Defense Rating", "Primary Attack Damage", "Second Attack Damage",
                  "Third Attack Damage", "Fourth Attack Damage", "Fifth Attack Damage", "Custom\\Optional Modifier"],
    "check box": ["Poor Weather?", "Night?"],
    "radio button": [],
    "text": ["DAMAGE LEVEL", "NET DAMAGE"],
    "image": ["Submarine, undamaged", "Red die: not rolled yet", "Blue die: not rolled yet"],
}
CHECKED_ROLES = tuple(SURFACE)

ROLLED_RED = re.compile(r"Red die: [1-6]")
ROLLED_BLUE = re.compile(r"Blue die: [1-6]")
SUBMARINE_RESULT = re.compile(
    r"Submarine (not detected|hit, damage level [1-4]|detected, not damaged: charges [a-z ]+)")


class Failure(Exception):
    pass


def wait_for(what, probe):
    """Polls `probe` until it returns something true, and returns that."""
    deadline = time.monotonic() + TIMEOUT_S
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting for {what}")
        time.sleep(0.1)


def find_application(pid):
    desktop = Atspi.get_desktop(0)
    # The list of applications is cached from the first look, before the program had registered.
    desktop.clear_cache()
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def controls(application):
    """(role, name, description, accessible) of every control of the windows shown, read afresh."""
    application.clear_cache()
    found = []

    def walk(node):
        role = node.get_role_name()
        if role in CHECKED_ROLES or role == "push button":
            found.append((role, node.get_name(), node.get_description(), node))
        if role == "combo box":
            return  # its one child is the drop-down list of items
        for index in range(node.get_child_count()):
            child = node.get_child_at_index(index)
            if child is not None:
                walk(child)

    # A window once shown stays in the tree after it is hidden; only the shown ones count.
    for index in range(application.get_child_count()):
        window = application.get_child_at_index(index)
        if window is not None and window.get_state_set().contains(Atspi.StateType.SHOWING):
            walk(window)
    return found


def names_by_role(found):
    by_role = {role: [] for role in CHECKED_ROLES}
    for role, name, _, _ in found:
        if role in by_role:
            by_role[role].append(name)
    return {role: sorted(names) for role, names in by_role.items()}


def expect_window(application, title, expected):
    want = {role: sorted(names) for role, names in expected.items()}
    last_seen = {}

    # Polled, so that a window still being shown is not judged half drawn.
    def shown():
        found = controls(application)
        last_seen["names"] = names_by_role(found)
        return found if last_seen["names"] == want else None

    try:
        found = wait_for(f"the {title}", shown)
    except Failure:
        for role, names in want.items():
            seen = last_seen.get("names", {}).get(role, [])
            if seen != names:
                missing = list((collections.Counter(names) - collections.Counter(seen)).elements())
                extra = list((collections.Counter(seen) - collections.Counter(names)).elements())
                print(f"{title}: {role}: missing {missing}, unexpected {extra}", file=sys.stderr)
        raise
    # Controls that share a caption are told apart by their descriptions.
    descriptions = collections.defaultdict(set)
    counts = collections.Counter()
    for role, name, description, _ in found:
        if role in ("combo box", "check box", "text"):
            if not description:
                raise Failure(f"{title}: {role} {name!r} has no description")
            descriptions[name].add(description)
            counts[name] += 1
    for name, count in counts.items():
        if len(descriptions[name]) != count:
            raise Failure(f"{title}: the {count} controls named {name!r} share a description")
    summary = ", ".join(f"{len(names)} {role}" for role, names in want.items() if names)
    print(f"{title}: {summary}, each with its name")
    return found


def press(found, caption):
    for role, name, _, node in found:
        if role == "push button" and name == caption:
            for index in range(node.get_n_actions()):
                # The bindings hide atspi_action_get_name behind the accessible's own get_name, so
                # the older name of the call is the one there is.
                with warnings.catch_warnings():
                    warnings.simplefilter("ignore", DeprecationWarning)
                    action_name = node.get_action_name(index)
                if action_name == "Press":
                    node.do_action(index)
                    return
    raise Failure(f"no push button {caption!r} to press")


def image_names(application):
    return [name for role, name, _, _ in controls(application) if role == "image"]


def main(program):
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        try:
            application = wait_for("the program on the accessibility bus", lambda: find_application(process.pid))
        except Failure:
            desktop = Atspi.get_desktop(0)
            others = [desktop.get_child_at_index(i).get_name() for i in range(desktop.get_child_count())]
            state = "running" if process.poll() is None else f"ended with status {process.returncode}"
            if process.returncode is not None:
                # What the program said on its way out is the first clue.
                sys.stderr.write(process.stderr.read().decode(errors="replace"))
            raise Failure(f"the program ({state}) never showed on the accessibility bus; there were {others}")
        found = expect_window(application, "gunnery and torpedo window", SURFACE)
        press(found, "ATA/AAA/ATS Combat")
        found = expect_window(application, "air combat window", AIR)
        press(found, "Miscel Combat")
        found = expect_window(application, "miscellaneous combat window", MISC)

        press(found, "ROLL ASW ATTACK!")

        def rolled():
            names = image_names(application)
            red = [name for name in names if ROLLED_RED.fullmatch(name)]
            blue = [name for name in names if ROLLED_BLUE.fullmatch(name)]
            target = [name for name in names if SUBMARINE_RESULT.fullmatch(name)]
            return (red[0], blue[0], target[0]) if red and blue and target else None

        red, blue, target = wait_for("the pictures of the roll to say what they show", rolled)
        print(f"after a roll: {red!r}, {blue!r}, {target!r}")
    finally:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    print("PASS")


if __name__ == "__main__":
    try:
        main(sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
