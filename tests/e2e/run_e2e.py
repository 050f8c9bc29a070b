#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs end-to-end tests against a built program.

    run_e2e.py PROGRAM TEST...   runs the tests (module.Class.method); exit status 77 if all skipped
    run_e2e.py --list            prints the ids of every test, one a line, followed by " alone"
                                 for those that measure time and must not share the machine
"""

import os
import sys
import unittest

# The source folder stays clean: no __pycache__ beside the tests.
sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77
MODULES = ["test_windows", "test_rolls", "test_sound", "test_input_during_roll", "test_own_files",
           "test_look", "test_journal"]


def all_tests(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from all_tests(item)
        else:
            yield item


def main(arguments):
    sys.path.insert(0, HERE)
    loader = unittest.TestLoader()
    if arguments == ["--list"]:
        for test in all_tests(loader.loadTestsFromNames(MODULES)):
            print(test.id() + (" alone" if getattr(test, "run_alone", False) else ""))
        return 0
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program, names = arguments[0], arguments[1:]
    import program as program_module
    os.environ[program_module.PROGRAM_VARIABLE] = os.path.abspath(program)
    result = unittest.TextTestRunner(verbosity=2).run(loader.loadTestsFromNames(names))
    if not result.wasSuccessful():
        return 1
    if result.testsRun and len(result.skipped) == result.testsRun:
        return SKIPPED
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
