# SPDX-License-Identifier: MIT
"""Drives the real Kessor1 window from outside, as a user would: finds its
widgets through the accessibility interface (AT-SPI), reads what they show,
and sends real mouse and keyboard input with xdotool.

Shared by tests/ui/program_check.py and scripts/memcheck-drive.py. Both run
under an X server and a session D-Bus of their own; Session starts the window
manager and the accessibility bus there, and ends whatever it started.
"""

import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


# How long a wait lasts before it gives up. Only a hung or broken program
# takes this long: every wait ends as soon as what it waits for has happened.
PATIENCE = 120.0


class WaitTimedOut(Exception):
    """A wait that did not get what it waited for: the message names what did
    not come and after how long."""


def wait_for(predicate, what, timeout=PATIENCE, step=0.05, tolerate_errors=False, while_running=None):
    """The predicate's first true value within timeout seconds; else raises
    WaitTimedOut saying that what did not come, and after how long.

    With tolerate_errors an exception counts as no value yet (the accessibility
    bus may not answer at first). With while_running (a process) the wait
    fails at once when that process ends, since what it waits for will never
    come then."""
    start = time.monotonic()
    while True:
        try:
            value = predicate()
        except Exception as error:
            if not tolerate_errors:
                raise
            value, last_error = None, error
        else:
            last_error = None
        if value:
            return value
        waited = time.monotonic() - start
        ended = while_running.poll() if while_running is not None else None
        if ended is not None:
            raise WaitTimedOut("%s did not come: %s ended with exit code %d after %.1f s"
                               % (what, os.path.basename(str(while_running.args[0])), ended, waited))
        if waited > timeout:
            seen = "" if last_error is None else " (last error: %s)" % last_error
            raise WaitTimedOut("%s did not come within %.1f s%s" % (what, waited, seen))
        time.sleep(step)


def run(*command, timeout=PATIENCE):
    """The command's standard output; a failure or a command that hangs fails at once."""
    try:
        return subprocess.run(command, check=True, capture_output=True, text=True, timeout=timeout).stdout
    except subprocess.TimeoutExpired:
        raise WaitTimedOut("the end of %s did not come within %.1f s" % (" ".join(command), timeout)) from None


# --- the X side --------------------------------------------------------------

def quietly(*command):
    """The command's standard output whatever its exit status; one that hangs fails at once."""
    try:
        return subprocess.run(command, capture_output=True, text=True, timeout=PATIENCE).stdout
    except subprocess.TimeoutExpired:
        raise WaitTimedOut("the end of %s did not come within %.1f s" % (" ".join(command), PATIENCE)) from None


def root_property(name):
    """What xprop says of the root window's property name ("... not found." when unset)."""
    return quietly("xprop", "-root", name)


def x_server_answers():
    try:
        return subprocess.run(["xprop", "-root", "-len", "0", "_NET_SUPPORTED"], capture_output=True,
                              timeout=PATIENCE).returncode == 0
    except subprocess.TimeoutExpired:
        return False


def window_named(pattern):
    found = quietly("xdotool", "search", "--onlyvisible", "--name", pattern).split()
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
    the program's exit code. WaitTimedOut if it did not end within timeout seconds."""
    if window is not None:
        run("xdotool", "windowactivate", "--sync", window)
    keys("alt+F4")
    try:
        return program.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise WaitTimedOut("the program's end after Alt+F4 did not come within %.1f s" % timeout) from None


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
    """The processes started for one run; leaving the with block ends them, last first.

    Each process starts in a process group of its own, and the group goes
    with it: the accessibility bus launcher's own bus daemon must not outlive
    the run. The run has a session bus of its own: a bus launcher of an
    earlier run that still holds the bus's name there makes the next one quit
    without publishing anything. The bus's socket lies in a runtime folder of
    this session's own, since its name in the default one holds only the
    display's number, which the next X server can take: a daemon of an
    earlier run that is still ending would remove the socket of the next one."""

    def __init__(self):
        self.started = []
        self.runtime = tempfile.mkdtemp(prefix="kessor-session-")
        self.bus_before = False  # the address before this run's bus, once there is one

    def start(self, command, **kwargs):
        process = subprocess.Popen(command, start_new_session=True, **kwargs)
        self.started.append(process)
        return process

    def start_desktop(self):
        """Starts the window manager once the X server answers, and waits until
        it runs; then the accessibility bus, and waits until it has published
        its address on the root window, where the programs started after it
        look for it. Fails at once, saying which, when either does not come.

        The X server must not reset when its last client leaves (Xvfb
        -noreset): a reset takes the root window's properties, the bus's
        address among them, and drops the clients that connect meanwhile."""
        display = os.environ.get("DISPLAY", "")
        self.start_session_bus()
        wait_for(x_server_answers, "an answer from the X server on DISPLAY=" + display)
        manager = self.start(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in root_property("_NET_SUPPORTING_WM_CHECK"),
                 "the window manager (openbox's _NET_SUPPORTING_WM_CHECK on the root window)",
                 while_running=manager)
        launcher = self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                              env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "unix:" in root_property("AT_SPI_BUS"),
                 "the accessibility bus (its address AT_SPI_BUS on the root window)", while_running=launcher)

    def start_session_bus(self):
        """A session bus of this run's own, for everything started after it."""
        daemon = self.start(["dbus-daemon", "--session", "--nofork", "--print-address"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if not select.select([daemon.stdout], [], [], PATIENCE)[0]:
            raise WaitTimedOut("the session bus's address did not come within %.1f s" % PATIENCE)
        address = daemon.stdout.readline().strip()
        if not address:
            raise WaitTimedOut("the session bus's address did not come: dbus-daemon ended with exit code %s"
                               % daemon.wait(timeout=PATIENCE))
        self.bus_before = os.environ.get("DBUS_SESSION_BUS_ADDRESS")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        for process in reversed(self.started):
            end_group(process)
        shutil.rmtree(self.runtime, ignore_errors=True)
        if self.bus_before is None:
            os.environ.pop("DBUS_SESSION_BUS_ADDRESS", None)
        elif self.bus_before is not False:
            os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus_before
        return False


def end_group(process, grace=5.0):
    """Ends the process and its process group: SIGTERM, then SIGKILL after grace seconds."""
    def group_alive():
        try:
            os.killpg(process.pid, 0)
            return True
        except (ProcessLookupError, PermissionError):
            return False

    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except (ProcessLookupError, PermissionError):
            pass
        end = time.monotonic() + grace
        while time.monotonic() < end:
            if process.poll() is not None and not group_alive():
                return
            time.sleep(0.02)
    process.wait()
