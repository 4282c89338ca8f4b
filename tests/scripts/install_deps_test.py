#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""scripts/install-deps on a system without apt-get and dpkg-query.

Each case runs the script with a PATH that holds only the tools the case
names (links to the real ones, or empty stand-ins), so that it takes the
path for other systems: it must install nothing, name what is missing in the
terms of the package manager it finds, and succeed only when every tool is
there. Every group the script lists must resolve.
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "install-deps")
BASH = "/bin/bash"
PATIENCE = 60  # seconds; the script only looks at the PATH


def run(groups, tools):
    """Runs install-deps GROUPS with only TOOLS on the PATH; returns (code, stdout, stderr)."""
    with tempfile.TemporaryDirectory() as path:
        for tool in tools:
            with open(os.path.join(path, tool), "w") as stand_in:
                stand_in.write("#!/bin/sh\nexit 0\n")
            os.chmod(os.path.join(path, tool), 0o755)
        done = subprocess.run([BASH, SCRIPT, *groups], env={"PATH": path}, capture_output=True, text=True,
                              timeout=PATIENCE)
        return done.returncode, done.stdout, done.stderr


class ElsewhereTest(unittest.TestCase):
    CASES = [
        # (what, groups, tools on the PATH, exit code, texts the output must hold, texts it must not)
        ("everything make run needs is there", ["run"], ["make", "cmake", "ninja", "c++", "qmake6", "rsvg-convert"], 0,
         ["nothing installed", "the tools are there"], ["missing"]),
        ("Clang and Qt's qtpaths6 stand in for c++ and qmake6", ["run"], ["make", "cmake", "ninja", "clang++", "qtpaths6", "rsvg-convert"],
         0, ["the tools are there"], ["missing"]),
        ("CMake and Qt missing, dnf there", ["run"], ["make", "ninja", "g++", "dnf"], 1,
         ["missing: cmake qmake6", "dnf install cmake qt6-qtbase-devel"], ["pacman"]),
        ("the compiler missing, pacman there", ["run"], ["make", "cmake", "ninja", "qmake6", "pacman"], 1,
         ["missing: c++", "pacman -S --needed gcc"], ["dnf"]),
        ("tools no manager names", ["test"], ["make", "cmake", "ninja", "c++", "qmake6", "rsvg-convert", "zypper"], 1,
         ["missing: Xvfb", "whatever provides: xauth xdotool"], []),
        ("no known package manager", ["run"], ["make", "ninja", "c++", "qmake6"], 1, ["missing: cmake"], ["install cmake"]),
        ("a group that does not exist", ["nosuch"], ["make", "cmake", "ninja", "c++", "qmake6"], 2, ["no group 'nosuch'"], []),
    ]

    def test_cases(self):
        for what, groups, tools, code, present, absent in self.CASES:
            with self.subTest(what):
                got, out, err = run(groups, tools)
                self.assertEqual(got, code, out + err)
                for text in present:
                    self.assertIn(text, out + err)
                for text in absent:
                    self.assertNotIn(text, out + err)

    def test_every_group_resolves(self):
        groups = subprocess.run([BASH, SCRIPT, "--groups"], capture_output=True, text=True, check=True,
                                timeout=PATIENCE).stdout.split()
        self.assertIn("run", groups)
        for group in groups:
            with self.subTest(group):
                got, out, err = run([group], [])
                self.assertEqual(got, 1, out + err)  # nothing is there, so something is missing
                self.assertIn("missing:", err)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
