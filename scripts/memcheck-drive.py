#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Drives the program through one start, one Calculate and one failure while
valgrind's memcheck watches it; run by scripts/memcheck, which provides the X
server and the session D-Bus.

    memcheck-drive.py -- VALGRIND-COMMAND...

Starts a window manager and the accessibility bus, then the command (valgrind
running Kessor1), and uses real mouse and keyboard input: Calculate with the
start-up values, then abc in OD and Calculate again, OK on the error box, and
Alt+F4. What the window shows is read through the accessibility interface.
Everything waits generously: under memcheck the program runs tens of times
slower. The texts shown are not checked to the digit: valgrind computes x87
arithmetic in double precision, so this run is about memory only. Exits with valgrind's exit code, or 2 when the program did not do what
was asked of it.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "ui"))
from atspi_driver import (Session, WaitTimedOut, application, click, close_with_alt_f4, error_box,  # noqa: E402
                          find, keys, program_environment, text_of, type_text, wait_for, window_named)

from checks import CAPTION, TITLE  # noqa: E402


def patiently(predicate, what, timeout, program=None):
    """Waits as the slow program under memcheck needs, over a bus that may not answer yet."""
    return wait_for(predicate, what, timeout, step=0.2, tolerate_errors=True, while_running=program)


def step(what):
    print("memcheck-drive: " + what, flush=True)


def drive():
    separator = sys.argv.index("--")
    command = sys.argv[separator + 1:]

    with Session() as session:
        session.start_desktop()

        step("starting " + " ".join(command))
        program = session.start(command, env=program_environment("C.UTF-8"))

        app = patiently(lambda: application(TITLE), "the program on the accessibility bus", 300, program)
        button = patiently(lambda: find(app, "push button", "Calculate"), "its Calculate button", 120, program)
        od = find(app, "text", "OD in mm:=")
        gap = find(app, "text", " Gap in mm:=")
        capacitance = find(app, "text", "Capacitance in pF:=")

        step("Calculate with the start-up values")
        click(button)
        patiently(lambda: text_of(capacitance) != "", "a capacitance after Calculate", 120, program)
        step("it shows the gap %s and the capacitance %s" % (text_of(gap), text_of(capacitance)))

        step("abc in OD, and Calculate")
        click(od)
        keys("ctrl+a", delay=50)
        type_text("abc", delay=50)
        patiently(lambda: text_of(od) == "abc", "the text abc in OD", 60, program)
        click(button)
        box = patiently(lambda: error_box(app, TITLE), "the error box", 120, program)
        message = "'abc' is not a valid floating point value."
        if find(box, "label", message) is None:
            step("the box does not say " + message)
            return 2
        step("the error box says " + message + "; OK")
        click(find(box, "push button", "OK"))
        patiently(lambda: error_box(app, TITLE) is None, "the box closing on OK", 60, program)

        step("closing the window")
        code = close_with_alt_f4(window_named("^" + re.escape(CAPTION) + "$"), program, timeout=300)
        step("valgrind ended with exit code %d" % code)
        return code


def main():
    try:
        return drive()
    except WaitTimedOut as ran_out:
        step("waiting: %s" % ran_out)
        return 2


if __name__ == "__main__":
    sys.exit(main())
