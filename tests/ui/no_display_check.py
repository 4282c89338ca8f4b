#!/usr/bin/python3
"""Starts the real program Kessor1 where it cannot open a display: it says so
in one line on standard error and exits with code 1, without a signal or a
core file.  no_display_check.py KESSOR1"""

import os
import subprocess
import sys
import tempfile

PATIENCE = 120.0  # seconds; only a hung program takes this long

# Each case: what it shows, and the environment changes that make the start fail.
CASES = [
    ("no display at all", {"QT_QPA_PLATFORM": "xcb"}, ["DISPLAY", "WAYLAND_DISPLAY"]),
    ("a display that no server answers", {"QT_QPA_PLATFORM": "xcb", "DISPLAY": ":97"}, ["WAYLAND_DISPLAY"]),
    ("a platform plugin that does not exist", {"QT_QPA_PLATFORM": "no-such-platform"}, []),
]


def run_case(program, changes, removed):
    environment = {k: v for k, v in os.environ.items() if k not in removed and not k.startswith("QT_")}
    environment.update(changes)
    with tempfile.TemporaryDirectory() as here:
        try:
            done = subprocess.run([program], cwd=here, env=environment, capture_output=True, text=True,
                                  timeout=PATIENCE)
        except subprocess.TimeoutExpired:
            return "did not end within %d s" % PATIENCE
        lines = done.stderr.splitlines()
        if done.returncode != 1:
            return "exit code %d (a negative one is a signal)" % done.returncode
        if len(lines) != 1 or not lines[0].startswith("Kessor1: cannot open the display ("):
            return "standard error was %r" % done.stderr
        if os.listdir(here):
            return "it left %s behind" % os.listdir(here)
    return None


def main():
    program = os.path.abspath(sys.argv[1])
    failed = 0
    for name, changes, removed in CASES:
        why = run_case(program, changes, removed)
        print(("ok    " if why is None else "FAIL  ") + name + ("" if why is None else ": " + why), flush=True)
        failed += why is not None
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
