# SPDX-License-Identifier: MIT
"""What the checks of the real program share: the window's caption and the
program's title they look for, and the tally that prints each check as it is
made and ends the run with the count."""
import sys

CAPTION = "Kessor Electrode Capacitance Calculator V 0.1"
TITLE = "Kessor1"

passes = []
failures = []


def check(condition, what):
    """Prints what was checked, ok or FAIL, and keeps it for the count."""
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    (passes if condition else failures).append(what)
    return condition


def finish(note=""):
    """Prints the count and ends the run: status 1 when any check failed."""
    print("%d passed, %d failed%s" % (len(passes), len(failures), note))
    sys.exit(1 if failures else 0)
