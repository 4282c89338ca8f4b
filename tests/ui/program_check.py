#!/usr/bin/python3
"""Checks the real program Kessor1, started from its executable on an X server.

Runs under an X server and a session D-Bus (run-program-check.sh provides
both). Starts a window manager, the accessibility bus and the program (with
command-line arguments that it must ignore), then drives it through the
accessibility interface and through real mouse and keyboard input, reading
back what it shows. With --screenshot FILE it also saves a picture of the
window after Calculate.
"""

import argparse
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

CAPTION = "Kessor Electrode Capacitance Calculator V 0.1"
TITLE = "Kessor1"
failures = []
passes = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    (passes if condition else failures).append(what)
    return condition


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def wait_for(predicate, timeout=10.0, step=0.05):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


# --- the X side --------------------------------------------------------------

def window_named(pattern):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def client_geometry(window):
    info = run("xwininfo", "-id", window)
    get = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
    return get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height")


def frame_extents(window):
    text = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], capture_output=True, text=True).stdout
    numbers = [int(n) for n in re.findall(r"\d+", text.split("=")[-1])] if "=" in text else []
    return tuple(numbers) if len(numbers) == 4 else None  # left, right, top, bottom


def outer_size(window):
    extents = frame_extents(window)
    if extents is None:
        return None
    _, _, width, height = client_geometry(window)
    return width + extents[0] + extents[1], height + extents[2] + extents[3]


def click(accessible):
    rect = accessible.get_extents(Atspi.CoordType.SCREEN)
    run("xdotool", "mousemove", str(rect.x + rect.width // 2), str(rect.y + rect.height // 2), "click", "1")


def keys(*names):
    run("xdotool", "key", "--delay", "20", *names)


# --- the accessibility side ----------------------------------------------------

def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == TITLE:
            return app
    return None


def find(root, role, name):
    if root is None:
        return None
    if root.get_role_name() == role and root.get_name() == name:
        return root
    for i in range(root.get_child_count()):
        found = find(root.get_child_at_index(i), role, name)
        if found is not None:
            return found
    return None


def find_all(root, role, found=None):
    found = [] if found is None else found
    if root is not None:
        if root.get_role_name() == role:
            found.append(root)
        for i in range(root.get_child_count()):
            find_all(root.get_child_at_index(i), role, found)
    return found


def text_of(accessible):
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def has_state(accessible, state):
    return accessible.get_state_set().contains(state)


def press(accessible):
    names = [Atspi.Action.get_action_name(accessible, i) for i in range(Atspi.Action.get_n_actions(accessible))]
    Atspi.Action.do_action(accessible, names.index("Press") if "Press" in names else 0)


def error_box(app):
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is not None and child.get_name() == TITLE and has_state(child, Atspi.StateType.SHOWING):
            return child
    return None


# --- the run -------------------------------------------------------------------

def program_command(program):
    # Arguments of the toolkit's own among them: the program takes none.
    return [program, "-platform", "offscreen", "-reverse", "-style", "fusion", "x.txt"]


def program_environment(locale):
    environment = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG", "QT_"))}
    environment.update(LC_ALL=locale, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    return environment


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--screenshot")
    args = parser.parse_args()

    started = []
    def start(command, **kwargs):
        process = subprocess.Popen(command, **kwargs)
        started.append(process)
        return process

    try:
        start(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                       capture_output=True, text=True).stdout)
        start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.3)

        program = start(program_command(args.program), env=program_environment("C.UTF-8"))
        window = wait_for(lambda: window_named("^" + re.escape(CAPTION) + "$"))
        if not check(window is not None, "the window opens on the X display, whatever the arguments"):
            return
        check(wait_for(lambda: outer_size(window) == (657, 478), timeout=5) is True,
              "the window's outer size, frame included, is 657 x 478 (seen: %s)" % (outer_size(window),))
        check(frame_extents(window) is not None, "the window manager reports the frame")

        app = wait_for(application)
        if not check(app is not None, "the program is on the accessibility bus as " + TITLE):
            return
        frame = wait_for(lambda: find(app, "frame", CAPTION))
        check(frame is not None, "its window is a frame named by the caption")

        labels = ["OD in mm:=", " ID in mm:=", "length in mm:=", "  Dielectrical constant in pF/m:=",
                  "Capacitance in pF:=", " Gap in mm:="]
        fields = {label: find(app, "text", label) for label in labels}
        check(all(fields.values()), "every field is found by its label")
        defaults = ["12.7", "17.272", "100", "80.1", "", ""]
        check([text_of(fields[l]) for l in labels] == defaults, "the fields show the default texts")
        check(not has_state(fields[" Gap in mm:="], Atspi.StateType.ENABLED), "the gap field is disabled")
        button = find(app, "push button", "Calculate")
        tab = find(app, "page tab", "Cylindrical Capacitor")
        check(button is not None and tab is not None, "Calculate and the tab are found")
        check(has_state(find(app, "page tab list", ""), Atspi.StateType.FOCUSED), "the tab strip holds the focus")
        check(len(find_all(app, "image")) == 2, "both pictures are there")

        press(button)
        gap, capacitance = fields[" Gap in mm:="], fields["Capacitance in pF:="]
        check(wait_for(lambda: text_of(capacitance) == "163.677", timeout=5) is True and
              text_of(gap) == "2.286", "Calculate pressed through accessibility shows 2.286 and 163.677")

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
        od = fields["OD in mm:="]
        click(od)
        keys("ctrl+a")
        run("xdotool", "type", "--delay", "20", "abc")
        check(wait_for(lambda: text_of(od) == "abc", timeout=3) is True, "typing replaces the OD text")
        keys("Return", "Escape", "KP_Enter")
        time.sleep(0.5)
        check(error_box(app) is None, "Enter and Escape in a field do not press Calculate")
        keys("Tab")
        second = fields[" ID in mm:="]
        check(wait_for(lambda: Atspi.Text.get_n_selections(second) == 1, timeout=3) is True and
              Atspi.Text.get_selection(second, 0).end_offset == len("17.272"),
              "Tab selects the whole text of the next field")

        click(button)
        box = wait_for(lambda: error_box(app), timeout=5)
        if check(box is not None, "Calculate with OD abc shows an error box captioned " + TITLE):
            message = "'abc' is not a valid floating point value."
            check(find(box, "label", message) is not None, "the box says: " + message)
            buttons = find_all(box, "push button")
            check([b.get_name() for b in buttons] == ["OK"], "the box has a single OK button")
            check(window_named("^" + TITLE + "$") is not None, "the box is a window of its own on the display")
            keys("Return")
            check(wait_for(lambda: error_box(app) is None, timeout=5) is True, "Enter closes the box")
        check(text_of(capacitance) == "163.677" and text_of(gap) == "2.286",
              "the failure leaves the results as they were")

        # A smaller window scrolls its content.
        run("xdotool", "windowsize", window, "400", "300")
        bars = find_all(app, "scroll bar")
        check(wait_for(lambda: all(has_state(b, Atspi.StateType.SHOWING) for b in bars), timeout=5) is True,
              "both scroll bars show in a 400 x 300 window")

        run("xdotool", "windowactivate", "--sync", window)
        keys("alt+F4")
        try:
            code = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, "closing the window ends the program with exit code 0 (seen: %s)" % code)

        # Started with a comma as the decimal mark, the default texts fail at once.
        program = start(program_command(args.program), env=program_environment("de_DE.UTF-8"))
        window = wait_for(lambda: window_named("^" + re.escape(CAPTION) + "$"))
        app = wait_for(lambda: application() if window else None)
        button = wait_for(lambda: find(app, "push button", "Calculate")) if app else None
        if check(button is not None, "the program starts again, now with LC_ALL=de_DE.UTF-8"):
            press(button)
            box = wait_for(lambda: error_box(app), timeout=5)
            check(box is not None and find(box, "label", "'12.7' is not a valid floating point value.") is not None,
                  "with a comma as the decimal mark the first Calculate fails on 12.7")
            check(text_of(find(app, "text", " Gap in mm:=")) == "" and
                  text_of(find(app, "text", "Capacitance in pF:=")) == "", "and both result fields stay empty")
            keys("Return")
            wait_for(lambda: error_box(app) is None, timeout=5)
            run("xdotool", "windowactivate", "--sync", window)
            keys("alt+F4")
            try:
                code = program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                code = None
            check(code == 0, "and it ends with exit code 0 (seen: %s)" % code)
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()


if __name__ == "__main__":
    main()
    print("%d passed, %d failed" % (len(passes), len(failures)))
    sys.exit(1 if failures else 0)
