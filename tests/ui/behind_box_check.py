#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""What the real program Kessor1 shows behind an open error box: the window
as the failure left it. A Calculate that fails after writing the gap shows
the new gap behind the box, not the one before it.

Runs under an X server and a session D-Bus of its own (xvfb-run,
dbus-run-session): behind_box_check.py KESSOR1"""

import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from atspi_driver import (Atspi, Session, application, click, error_box, find, keys,  # noqa: E402
                          program_environment, text_of, wait_for, window_named)
from program_check import screen_pixels  # noqa: E402

from checks import CAPTION, TITLE, check, run_checks  # noqa: E402


def extents(accessible):
    r = Atspi.Component.get_extents(accessible, Atspi.CoordType.SCREEN)
    return r.x, r.y, r.width, r.height


def inside_of(field):
    """The pixels inside the field's sunken border, where its text is drawn."""
    x, y, width, height = extents(field)
    return screen_pixels(x + 3, y + 3, width - 6, height - 6)


def shows_text(picture):
    """Whether a field's inside shows anything but its background (4 bytes a pixel)."""
    return picture is not None and len({picture[i:i + 4] for i in range(0, len(picture), 4)}) > 1


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def main():
    program_file = sys.argv[1]
    with Session() as session:
        session.start_desktop()
        program = session.start([program_file], env=program_environment("C.UTF-8"))
        wait_for(lambda: window_named("^" + CAPTION + "$"), "the program's window", while_running=program)
        app = wait_for(lambda: application(TITLE), "the program on the accessibility bus", while_running=program)
        button = wait_for(lambda: find(app, "push button", "Calculate"), "the Calculate button")
        gap = find(app, "text", " Gap in mm:=")
        second = find(app, "text", " ID in mm:=")
        if not check(None not in (gap, second), "the gap and ID fields are found"):
            return

        click(button)
        wait_for(lambda: text_of(gap) == "2.286", "the gap 2.286 after Calculate with the defaults")
        before = wait_for(lambda: (lambda p: p if shows_text(p) else None)(inside_of(gap)),
                          "the gap field's text on the screen")

        # OD equal to ID: the gap 0 is written, then the capacitance fails.
        Atspi.EditableText.set_text_contents(second, "12.7")
        click(button)
        box = wait_for(lambda: error_box(app, TITLE), "the error box after Calculate with OD equal to ID")
        check(text_of(gap) == "0", "the gap field holds 0 while the box is open (seen: %r)" % text_of(gap))
        wait_for(lambda: window_named("^" + TITLE + "$"), "the box's window on the screen")
        check(not overlap(extents(box), extents(gap)),
              "the box leaves the gap field in view (box %s, field %s)" % (extents(box), extents(gap)))
        behind = inside_of(gap)

        keys("Return")
        wait_for(lambda: error_box(app, TITLE) is None, "the box closing on Enter")
        after = wait_for(lambda: (lambda p: p if shows_text(p) and p != before else None)(inside_of(gap)),
                         "a new text of the gap field on the screen after OK")
        check(behind == after, "behind the open box the gap field already showed what it shows after OK")


if __name__ == "__main__":
    run_checks(main)
