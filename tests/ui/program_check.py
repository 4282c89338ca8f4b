#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks the real program Kessor1, started from its executable on an X server.

Runs under an X server and a session D-Bus (run-program-check.sh provides
both). Starts a window manager, the accessibility bus and the program (with
command-line arguments that it must ignore), then drives it through the
accessibility interface and through real mouse and keyboard input, reading
back what it shows. With --screenshot FILE it also saves a picture of the
window after Calculate.
"""

import argparse
import pathlib
import ctypes
import ctypes.util
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import kessor_inputs  # noqa: E402
from atspi_driver import (Atspi, Session, application, click, close_with_alt_f4,  # noqa: E402
                          error_box, find, find_all, has_state, keys, press, program_environment, run,
                          text_of, type_text, wait_for, window_named)

from checks import CAPTION, TITLE, check, run_checks  # noqa: E402


# --- the window's geometry -----------------------------------------------------

def client_geometry(window):
    info = run("xwininfo", "-id", window)
    get = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
    return get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height")


def frame_extents(window):
    text = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout
    numbers = [int(n) for n in re.findall(r"\d+", text.split("=")[-1])] if "=" in text else []
    return tuple(numbers) if len(numbers) == 4 else None  # left, right, top, bottom


# The frame a window asks the window manager for (_MOTIF_WM_HINTS): its
# flags, functions and decorations.
MWM_FUNC_ALL, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x1, 0x8, 0x10, 0x20
MWM_DECOR_ALL, MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x1, 0x10, 0x20, 0x40


def frame_hints(window):
    text = subprocess.run(["xprop", "-id", window, "_MOTIF_WM_HINTS"], capture_output=True, text=True).stdout
    numbers = [int(n, 16) for n in re.findall(r"0x[0-9a-fA-F]+", text.split("=")[-1])] if "=" in text else []
    return tuple(numbers[:3]) if len(numbers) >= 3 else None


def pixels(accessible):
    """The screen's pixels where accessible is, as raw bytes (read with Xlib's XGetImage)."""
    rect = accessible.get_extents(Atspi.CoordType.SCREEN)
    return screen_pixels(rect.x, rect.y, rect.width, rect.height)


def screen_pixels(x, y, width, height):
    """The root window's pixels in a rectangle, row after row, or None where they cannot be read."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    # A rectangle off the screen is an X error, which must not end the check.
    xlib.XSetErrorHandler(IGNORE_X_ERRORS)
    display = xlib.XOpenDisplay(None)
    if not display:
        return None
    try:
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), x, y, width, height, all_planes, z_pixmap)
        if not image:
            return None
        stride, row = image.contents.bytes_per_line, width * image.contents.bits_per_pixel // 8
        data = ctypes.string_at(image.contents.data, stride * height)
        xlib.XDestroyImage(image)
        return b"".join(data[line * stride:line * stride + row] for line in range(height))
    finally:
        xlib.XCloseDisplay(display)


IGNORE_X_ERRORS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)


class XImage(ctypes.Structure):
    """The start of Xlib's XImage: the fields read here and those before them."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def allowed_actions(window):
    """What the window manager lets the user do with the window (_NET_WM_ALLOWED_ACTIONS)."""
    return subprocess.run(["xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS"], capture_output=True, text=True).stdout


def box_of(accessible):
    r = Atspi.Component.get_extents(accessible, Atspi.CoordType.SCREEN)
    return r.x, r.y, r.width, r.height


def first_character_box(field):
    r = Atspi.Text.get_character_extents(field, 0, Atspi.CoordType.SCREEN)
    return r.x, r.y, r.width, r.height


def first_character_inside(field):
    x, y, width, height = box_of(field)
    cx, cy, cwidth, cheight = first_character_box(field)
    return cwidth > 0 and x <= cx and cx + cwidth <= x + width and y <= cy and cy + cheight <= y + height


def outer_size(window):
    extents = frame_extents(window)
    if extents is None:
        return None
    _, _, width, height = client_geometry(window)
    return width + extents[0] + extents[1], height + extents[2] + extents[3]


# --- the run -------------------------------------------------------------------

def program_command(program):
    # Arguments of the toolkit's own among them: the program takes none.
    return [program, "-platform", "offscreen", "-reverse", "-style", "fusion", "x.txt"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--screenshot")
    args = parser.parse_args()

    with Session() as session:
        session.start_desktop()

        program = session.start(program_command(args.program), env=program_environment("C.UTF-8"))
        window = wait_for(lambda: window_named("^" + re.escape(CAPTION) + "$"), "the window on the X display",
                          while_running=program)
        if not check(window is not None, "the window opens on the X display, whatever the arguments"):
            return
        check(wait_for(lambda: outer_size(window) == (657, 478), "an outer size of 657 x 478") is True,
              "the window's outer size, frame included, is 657 x 478 (seen: %s)" % (outer_size(window),))
        check(frame_extents(window) is not None, "the window manager reports the frame")

        app = wait_for(lambda: application(TITLE), "the program on the accessibility bus")
        if not check(app is not None, "the program is on the accessibility bus as " + TITLE):
            return
        frame = wait_for(lambda: find(app, "frame", CAPTION), "its frame on the accessibility bus")
        check(frame is not None, "its window is a frame named by the caption")

        caption = {i.key: i.caption for i in kessor_inputs.INPUTS}
        default = {i.key: i.default for i in kessor_inputs.INPUTS}
        labels = list(caption.values()) + ["Capacitance in pF:=", " Gap in mm:="]
        fields = {label: find(app, "text", label) for label in labels}
        check(all(fields.values()), "every field is found by its label")
        defaults = list(default.values()) + ["", ""]
        check([text_of(fields[l]) for l in labels] == defaults, "the fields show the default texts")
        gap = fields[" Gap in mm:="]
        check(not any(has_state(gap, state) for state in
                      (Atspi.StateType.ENABLED, Atspi.StateType.SENSITIVE, Atspi.StateType.EDITABLE,
                       Atspi.StateType.FOCUSABLE)),
              "the gap field is disabled: not enabled, sensitive, editable or focusable")
        Atspi.EditableText.set_text_contents(gap, "1")
        Atspi.EditableText.insert_text(gap, 0, "2", 1)
        check(text_of(gap) == "", "and its text cannot be changed from outside")
        button = find(app, "push button", "Calculate")
        tab = find(app, "page tab", "Cylindrical Capacitor")
        check(button is not None and tab is not None, "Calculate and the tab are found")
        check(has_state(find(app, "page tab list", ""), Atspi.StateType.FOCUSED), "the tab strip holds the focus")
        check(len(find_all(app, "image")) == 2, "both pictures are there")
        # The labels keep the sizes of the window's table, whatever the font
        # measures their captions.
        # (Screen coordinates: Qt's bridge misreports the width in window
        # coordinates.)
        sizes = [(57, 13), (56, 13), (72, 13), (152, 13), (97, 13), (64, 13)]
        seen = []
        for label in labels:
            found = find(app, "label", label)
            extents = Atspi.Component.get_extents(found, Atspi.CoordType.SCREEN) if found else None
            seen.append((extents.width, extents.height) if extents else None)
        check(seen == sizes, "the labels have the sizes of the table (seen: %s)" % seen)

        press(button)
        gap, capacitance = fields[" Gap in mm:="], fields["Capacitance in pF:="]
        check(wait_for(lambda: text_of(capacitance) == "163.677", "the capacitance 163.677") is True and
              text_of(gap) == "2.286", "Calculate pressed through accessibility shows 2.286 and 163.677")

        # A long result shows its first character, inside its field.
        for field, text in ((fields[caption["od"]], "12.7"), (fields[caption["id"]], "12.70001")):
            Atspi.EditableText.set_text_contents(field, text)
        press(button)
        check(wait_for(lambda: text_of(capacitance) == "63916984.339", "the capacitance 63916984.339") is True and
              text_of(gap) == "4.99999999997031E-6", "OD 12.7 and ID 12.70001 give long results")
        check(wait_for(lambda: all(first_character_inside(f) for f in (gap, capacitance)),
                       "the first characters inside both result fields") is True,
              "both result fields show their first character (seen: %s)" %
              [(box_of(f), first_character_box(f)) for f in (gap, capacitance)])
        Atspi.EditableText.set_text_contents(fields[caption["id"]], default["id"])
        press(button)
        wait_for(lambda: text_of(capacitance) == "163.677", "the capacitance 163.677 again")

        if args.screenshot:
            run("xdotool", "mousemove", "1010", "760")
            time.sleep(0.5)
            x, y, width, height = client_geometry(window)
            left, right, top, bottom = frame_extents(window)
            run("import", "-window", "root", "-crop",
                "%dx%d+%d+%d" % (width + left + right, height + top + bottom, x - left, y - top),
                "+repage", args.screenshot)
            print("saved " + args.screenshot)

        # Typed with the keyboard, pressed with the mouse: a failure.
        od = fields[caption["od"]]
        click(od)
        keys("ctrl+a")
        type_text("abc")
        check(wait_for(lambda: text_of(od) == "abc", "the text abc in OD") is True, "typing replaces the OD text")
        # X delivers the keys in order: once the "d" typed after them has
        # reached the field, they were handled, and a box they had opened
        # would have taken the "d" instead.
        keys("Return", "Escape", "KP_Enter")
        type_text("d")
        check(wait_for(lambda: text_of(od) == "abcd", "the text abcd in OD") is True and error_box(app, TITLE) is None,
              "Enter and Escape in a field do not press Calculate")
        keys("BackSpace")
        check(wait_for(lambda: text_of(od) == "abc", "the text abc in OD after Backspace") is True, "Backspace takes the d back")
        # No access keys: Alt with a letter types nothing and presses nothing.
        keys("alt+o", "alt+c", "alt+shift+l")
        type_text("d")
        check(wait_for(lambda: text_of(od) == "abcd", "the text abcd in OD after Alt with letters") is True and error_box(app, TITLE) is None,
              "Alt with a letter in a field inserts nothing (seen: %r)" % text_of(od))
        keys("BackSpace")
        check(wait_for(lambda: text_of(od) == "abc", "the text abc in OD after the second Backspace") is True, "Backspace takes the d back again")
        keys("Tab")
        second = fields[caption["id"]]
        check(wait_for(lambda: Atspi.Text.get_n_selections(second) == 1, "a selection in ID after Tab") is True and
              Atspi.Text.get_selection(second, 0).end_offset == len(default["id"]),
              "Tab selects the whole text of the next field")

        tab_before = pixels(tab)
        click(button)
        box = wait_for(lambda: error_box(app, TITLE), "the error box after Calculate with OD abc")
        if check(box is not None, "Calculate with OD abc shows an error box captioned " + TITLE):
            message = "'abc' is not a valid floating point value."
            check(find(box, "label", message) is not None, "the box says: " + message)
            check(len([l for l in find_all(box, "label") if l.get_name() == message]) == 1,
                  "and the message is there once for assistive technology, hidden objects included")
            buttons = find_all(box, "push button")
            check([b.get_name() for b in buttons] == ["OK"], "the box has a single OK button")
            check(find(box, "icon", "Error") is not None or find(box, "image", "Error") is not None,
                  "its stop icon is named Error")
            box_window = window_named("^" + TITLE + "$")
            check(box_window is not None, "the box is a window of its own on the display")
            hints = frame_hints(box_window) if box_window else None
            check(hints is not None and hints[0] & 3 == 3 and hints[1] & MWM_FUNC_CLOSE and
                  not hints[1] & (MWM_FUNC_ALL | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE) and
                  hints[2] & MWM_DECOR_MENU and not hints[2] & (MWM_DECOR_ALL | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
                  "its frame has a close box and a system menu, nothing to minimise or maximise (seen: %s)" % (hints,))
            check("_NET_WM_ACTION_MAXIMIZE" not in allowed_actions(box_window) if box_window else False,
                  "and the window manager offers no maximising")
            # While it is open the window refuses assistive technology as it
            # refuses the mouse and keyboard.
            check(not has_state(frame, Atspi.StateType.SENSITIVE) and
                  not any(has_state(fields[l], Atspi.StateType.SENSITIVE) for l in labels) and
                  not has_state(button, Atspi.StateType.SENSITIVE),
                  "while the box is open the window and its controls are not sensitive")
            check(tab_before is not None and pixels(tab) == tab_before,
                  "and the window behind looks as it did (its tab is not drawn disabled)")
            Atspi.EditableText.set_text_contents(fields[caption["length"]], "5")
            check(text_of(fields[caption["length"]]) == default["length"], "and a field's text cannot be changed")
            keys("Return")
            check(wait_for(lambda: error_box(app, TITLE) is None, "the box closing on Enter") is True, "Enter closes the box")
            check(wait_for(lambda: has_state(frame, Atspi.StateType.SENSITIVE), "the window sensitive again") is True and
                  has_state(fields[caption["length"]], Atspi.StateType.EDITABLE),
                  "afterwards the window and its fields are sensitive and editable again")
        check(text_of(capacitance) == "163.677" and text_of(gap) == "2.286",
              "the failure leaves the results as they were")

        # A smaller window scrolls its content.
        run("xdotool", "windowsize", window, "400", "300")
        bars = find_all(app, "scroll bar")
        check(wait_for(lambda: all(has_state(b, Atspi.StateType.SHOWING) for b in bars), "both scroll bars showing") is True,
              "both scroll bars show in a 400 x 300 window")

        code = close_with_alt_f4(window, program)
        check(code == 0, "closing the window ends the program with exit code 0 (seen: %s)" % code)

        # Started with a comma as the decimal mark, the default texts fail at once.
        program = session.start(program_command(args.program), env=program_environment("de_DE.UTF-8"))
        window = wait_for(lambda: window_named("^" + re.escape(CAPTION) + "$"),
                          "the window of the second start (LC_ALL=de_DE.UTF-8)", while_running=program)
        app = wait_for(lambda: application(TITLE), "the second start on the accessibility bus")
        button = wait_for(lambda: find(app, "push button", "Calculate"), "the second start's Calculate button")
        if check(button is not None, "the program starts again, now with LC_ALL=de_DE.UTF-8"):
            press(button)
            box = wait_for(lambda: error_box(app, TITLE),
                           "the error box on %s with a comma as the decimal mark" % default["od"])
            rejected = "'%s' is not a valid floating point value." % default["od"]
            check(box is not None and find(box, "label", rejected) is not None,
                  "with a comma as the decimal mark the first Calculate fails on " + default["od"])
            check(text_of(find(app, "text", " Gap in mm:=")) == "" and
                  text_of(find(app, "text", "Capacitance in pF:=")) == "", "and both result fields stay empty")
            keys("Return")
            wait_for(lambda: error_box(app, TITLE) is None, "the box closing on Enter")
            code = close_with_alt_f4(window, program)
            check(code == 0, "and it ends with exit code 0 (seen: %s)" % code)


if __name__ == "__main__":
    run_checks(main)
