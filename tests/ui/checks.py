# SPDX-License-Identifier: MIT
"""What the checks of the real program share: the window's caption and the
program's title they look for, and the tally that prints each check as it is
made and ends the run with the count."""
import sys
import time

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


def run_checks(main):
    """Runs main's checks and ends with the count and the time they took. A
    wait that ran out is a failed check of its own; the checks after it would
    only fail for the same reason."""
    from atspi_driver import WaitTimedOut
    started = time.monotonic()
    try:
        main()
    except WaitTimedOut as ran_out:
        check(False, "waiting: %s" % ran_out)
    finish(" (%.1f s)" % (time.monotonic() - started))
