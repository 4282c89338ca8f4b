# SPDX-License-Identifier: MIT
"""Drives the real Kessor1 window from outside, as a user would: finds its
widgets through the accessibility interface (AT-SPI), reads what they show,
and sends real mouse and keyboard input with xdotool.

Shared by tests/ui/program_check.py and scripts/memcheck-drive.py. Both run
under an X server and a session D-Bus of their own; Session starts the window
manager and the accessibility bus there, and ends whatever it started.
"""

import os
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


# How long a wait lasts before it gives up. Only a hung or broken program
# takes this long: every wait ends as soon as what it waits for has happened.
PATIENCE = 120.0


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def wait_for(predicate, timeout=PATIENCE, step=0.05, tolerate_errors=False):
    """The predicate's first true value within timeout seconds, else its last value.

    With tolerate_errors an exception counts as no value yet (the accessibility
    bus may not answer at first)."""
    end = time.monotonic() + timeout
    while True:
        try:
            value = predicate()
        except Exception:
            if not tolerate_errors:
                raise
            value = None
        if value or time.monotonic() > end:
            return value
        time.sleep(step)


# --- the X side --------------------------------------------------------------

def root_property(name):
    """What xprop says of the root window's property name ("... not found." when unset)."""
    return subprocess.run(["xprop", "-root", name], capture_output=True, text=True).stdout


def window_named(pattern):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def click(accessible):
    rect = accessible.get_extents(Atspi.CoordType.SCREEN)
    run("xdotool", "mousemove", str(rect.x + rect.width // 2), str(rect.y + rect.height // 2), "click", "1")


def keys(*names, delay=20):
    run("xdotool", "key", "--delay", str(delay), *names)


def type_text(text, delay=20):
    run("xdotool", "type", "--delay", str(delay), text)


def close_with_alt_f4(window, program, timeout=PATIENCE):
    """Closes the window from the keyboard (activating it first when it is known);
    the program's exit code, or None if it did not end within timeout seconds."""
    if window is not None:
        run("xdotool", "windowactivate", "--sync", window)
    keys("alt+F4")
    try:
        return program.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        return None


# --- the accessibility side ----------------------------------------------------

def application(title):
    """The application named title on the accessibility bus, or None."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == title:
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


def error_box(app, title):
    """The showing window of app captioned title (the error box), or None."""
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is not None and child.get_name() == title and has_state(child, Atspi.StateType.SHOWING):
            return child
    return None


# --- the program and what runs around it ----------------------------------------

def program_environment(locale):
    """The environment for the program: the locale given, the accessibility bridge on."""
    environment = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG", "QT_"))}
    environment.update(LC_ALL=locale, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    return environment


class Session:
    """The processes started for one run; leaving the with block ends them, last first."""

    def __init__(self):
        self.started = []

    def start(self, command, **kwargs):
        process = subprocess.Popen(command, **kwargs)
        self.started.append(process)
        return process

    def start_desktop(self):
        """Starts the window manager and waits until it runs, then the
        accessibility bus, and waits until it has published its address on the
        root window, where the programs started after it look for it."""
        self.start(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in root_property("_NET_SUPPORTING_WM_CHECK"), timeout=PATIENCE)
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "unix:" in root_property("AT_SPI_BUS"), timeout=PATIENCE)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        for process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
        return False
