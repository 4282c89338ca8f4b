#!/usr/bin/python3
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
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

CAPTION = "Kessor Electrode Capacitance Calculator V 0.1"
TITLE = "Kessor1"


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def wait_for(predicate, timeout, step=0.2):
    end = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except Exception:  # the accessibility bus may not answer yet
            value = None
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


def step(what):
    print("memcheck-drive: " + what, flush=True)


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


def text_of(accessible):
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def click(accessible):
    rect = accessible.get_extents(Atspi.CoordType.SCREEN)
    run("xdotool", "mousemove", str(rect.x + rect.width // 2), str(rect.y + rect.height // 2), "click", "1")


def error_box(app):
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is not None and child.get_name() == TITLE and \
                child.get_state_set().contains(Atspi.StateType.SHOWING):
            return child
    return None


def main():
    separator = sys.argv.index("--")
    command = sys.argv[separator + 1:]
    started = []

    def start(arguments, **kwargs):
        process = subprocess.Popen(arguments, **kwargs)
        started.append(process)
        return process

    try:
        start(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                                       capture_output=True, text=True).stdout, 10)
        start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)

        environment = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG", "QT_"))}
        environment.update(LC_ALL="C.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        step("starting " + " ".join(command))
        program = start(command, env=environment)

        app = wait_for(application, 300)
        button = wait_for(lambda: find(app, "push button", "Calculate"), 120) if app else None
        if button is None:
            step("the window did not open")
            return 2
        od = find(app, "text", "OD in mm:=")
        gap = find(app, "text", " Gap in mm:=")
        capacitance = find(app, "text", "Capacitance in pF:=")

        step("Calculate with the start-up values")
        click(button)
        if not wait_for(lambda: text_of(capacitance) != "", 120):
            step("Calculate showed nothing")
            return 2
        step("it shows the gap %s and the capacitance %s" % (text_of(gap), text_of(capacitance)))

        step("abc in OD, and Calculate")
        click(od)
        run("xdotool", "key", "--delay", "50", "ctrl+a")
        run("xdotool", "type", "--delay", "50", "abc")
        if not wait_for(lambda: text_of(od) == "abc", 60):
            step("typing into OD did not work")
            return 2
        click(button)
        box = wait_for(lambda: error_box(app), 120)
        if box is None:
            step("no error box")
            return 2
        message = "'abc' is not a valid floating point value."
        if find(box, "label", message) is None:
            step("the box does not say " + message)
            return 2
        step("the error box says " + message + "; OK")
        click(find(box, "push button", "OK"))
        if not wait_for(lambda: error_box(app) is None, 60):
            step("the box did not close")
            return 2

        step("closing the window")
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^" + re.escape(CAPTION) + "$"],
                                capture_output=True, text=True).stdout.split()
        if window:
            run("xdotool", "windowactivate", "--sync", window[0])
        run("xdotool", "key", "alt+F4")
        try:
            code = program.wait(timeout=300)
        except subprocess.TimeoutExpired:
            step("the program did not end")
            return 2
        step("valgrind ended with exit code %d" % code)
        return code
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()


if __name__ == "__main__":
    sys.exit(main())
