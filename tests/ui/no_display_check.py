#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The real program Kessor1 without its display: started where it cannot open
one, and with its X server taken away while it runs, once while its window is
open and once while an error box is open too. Each time it says so in one
line on standard error and exits with code 1, without a signal or a core
file.

  no_display_check.py KESSOR1                  the starts without a display
  no_display_check.py --while-running KESSOR1  the display lost while it runs

With --while-running it runs under a session D-Bus of its own
(dbus-run-session) and starts an X server (Xvfb), a window manager and the
accessibility bus for each case; the program's accessibility is on, so that
its connection to the bus is there when the display goes."""

import os
import resource
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree

PATIENCE = 120.0  # seconds; only a hung program takes this long (also tests/ui/atspi_driver.py's)
from checks import CAPTION, TITLE  # noqa: E402

# Each case: what it shows, and the environment changes that make the start fail.
START_CASES = [
    ("no display at all", {"QT_QPA_PLATFORM": "xcb"}, ["DISPLAY", "WAYLAND_DISPLAY"]),
    ("a display that no server answers", {"QT_QPA_PLATFORM": "xcb", "DISPLAY": ":97"}, ["WAYLAND_DISPLAY"]),
    ("a platform plugin that does not exist", {"QT_QPA_PLATFORM": "no-such-platform"}, []),
]

# Each case: what it shows, the program's locale, and whether an error box is
# opened first (with a comma as the decimal mark the default texts fail).
RUNNING_CASES = [
    ("the display goes while the window is open", "C.UTF-8", False),
    ("the display goes while an error box is open", "de_DE.UTF-8", True),
]


def allow_core_files():
    # A program that aborts leaves a core file in its working directory,
    # where the check looks for one.
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def verdict(code, errors, first_words, here):
    """None when the program ended as it should, else what was wrong."""
    lines = errors.splitlines()
    if code != 1:
        return "exit code %d (a negative one is a signal); standard error was %r" % (code, errors)
    if len(lines) != 1 or not lines[0].startswith(first_words):
        return "standard error was %r" % errors
    if os.listdir(here):
        return "it left %s behind" % os.listdir(here)
    return None


def start_case(program, changes, removed):
    environment = {k: v for k, v in os.environ.items() if k not in removed and not k.startswith("QT_")}
    environment.update(changes)
    with tempfile.TemporaryDirectory() as here:
        try:
            done = subprocess.run([program], cwd=here, env=environment, capture_output=True, text=True,
                                  timeout=PATIENCE, preexec_fn=allow_core_files)
        except subprocess.TimeoutExpired:
            return "did not end within %d s" % PATIENCE
        return verdict(done.returncode, done.stderr, "Kessor1: cannot open the display (", here)


def start_x_server(directory, servers):
    """An Xvfb on a free display, added to servers; gives the display's name.

    Its screen has a size of this run's own, by which the display is known to
    be the one started here (a server that another user's clean-up left
    without its lock file can answer on the same number)."""
    from atspi_driver import wait_for

    size = "%dx768" % (1000 + os.getpid() % 89)
    # -noreset: the server keeps the root window's properties (the
    # accessibility bus's address) when its last client leaves.
    for attempt in range(5):
        number = os.path.join(directory, "display%d" % attempt)
        with open(number, "w") as out:
            servers.append(subprocess.Popen(["Xvfb", "-displayfd", str(out.fileno()), "-screen", "0", size + "x24",
                                             "-nolisten", "tcp", "-noreset"], pass_fds=[out.fileno()],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        found = wait_for(lambda: open(number).read().strip(), "the display number of Xvfb", while_running=servers[-1])
        display = ":" + found
        geometry = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                                  env=dict(os.environ, DISPLAY=display), timeout=PATIENCE).stdout.split()
        if geometry == size.split("x"):
            return display
    return None


def running_case(program, locale, open_box):
    from atspi_driver import Session, WaitTimedOut, keys, program_environment, run, wait_for, window_named

    with tempfile.TemporaryDirectory() as work, Session() as session:
        here = os.path.join(work, "cwd")
        runtime = os.path.join(work, "runtime")
        os.mkdir(here)
        os.mkdir(runtime, 0o700)
        servers = []
        try:
            display = start_x_server(work, servers)
            if display is None:
                return "no X server of this run's own screen size after 5 starts"
            os.environ["DISPLAY"] = display
            session.start_desktop()
            environment = program_environment(locale)
            environment.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
            program_process = session.start([program], cwd=here, env=environment, stdout=subprocess.DEVNULL,
                                             stderr=subprocess.PIPE, text=True, preexec_fn=allow_core_files)
            window = wait_for(lambda: window_named("^" + CAPTION + "$"), "the window", while_running=program_process)
            if open_box:
                # From the tab strip, which has the focus at first, six Tabs
                # reach Calculate.
                run("xdotool", "windowactivate", "--sync", window)
                keys(*["Tab"] * 6, "space")
                wait_for(lambda: window_named("^" + TITLE + "$"), "the error box", while_running=program_process)
            servers[-1].terminate()
            try:
                _, errors = program_process.communicate(timeout=PATIENCE)
            except subprocess.TimeoutExpired:
                return "the program did not end within %d s" % PATIENCE
            return verdict(program_process.returncode, errors, "Kessor1: lost the display (", here)
        except WaitTimedOut as ran_out:
            return str(ran_out)
        finally:
            for server in servers:
                server.kill()
                server.wait(timeout=PATIENCE)


def main():
    running = sys.argv[1:2] == ["--while-running"]
    program = os.path.abspath(sys.argv[-1])
    failed = 0
    for name, *case in RUNNING_CASES if running else START_CASES:
        why = (running_case if running else start_case)(program, *case)
        print(("ok    " if why is None else "FAIL  ") + name + ("" if why is None else ": " + why), flush=True)
        failed += why is not None
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
