#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The parts of scripts/release-windows that decide the archives' bytes and
what the release refuses: the archive writer, the README for Windows users,
the search for a build path inside a program, and that a release is built
from the commit alone, in a folder made for it.
"""

import os
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

sys.dont_write_bytecode = True
from script_module import ROOT, load  # noqa: E402

release = load("release-windows")

COMMIT_TIME = 1797837409  # 2026-12-21 07:16:49 UTC


class ArchiveTest(unittest.TestCase):
    ENTRIES = [("Kessor1.exe", b"MZ" + bytes(range(256)) * 64, 0o755), ("README.txt", b"text\r\n", 0o644)]

    def write(self, folder, name, epoch, entries=ENTRIES):
        path = Path(folder, name)
        release.write_archive(path, entries, epoch)
        return path

    def test_the_same_entries_give_the_same_bytes_in_any_folder(self):
        with tempfile.TemporaryDirectory() as one, tempfile.TemporaryDirectory(prefix="with blank ") as other:
            first = self.write(one, "a.zip", COMMIT_TIME)
            second = self.write(other, "b.zip", COMMIT_TIME)
            self.assertEqual(first.read_bytes(), second.read_bytes())
            self.assertNotEqual(first.read_bytes(), self.write(one, "c.zip", COMMIT_TIME + 2).read_bytes())

    def test_entries_keep_their_order_time_mode_and_contents(self):
        with tempfile.TemporaryDirectory() as folder:
            with zipfile.ZipFile(self.write(folder, "a.zip", COMMIT_TIME)) as archive:
                infos = archive.infolist()
                self.assertEqual([i.filename for i in infos], ["Kessor1.exe", "README.txt"])
                self.assertEqual({i.date_time for i in infos}, {(2026, 12, 21, 7, 16, 48)})  # zip keeps even seconds
                self.assertEqual([i.external_attr >> 16 for i in infos], [0o100755, 0o100644])
                self.assertEqual([archive.read(i) for i in infos], [e[1] for e in self.ENTRIES])
                self.assertTrue(all(i.compress_type == zipfile.ZIP_DEFLATED and not i.extra for i in infos))

    def test_times_before_1980_become_the_first_time_zip_can_hold(self):
        with tempfile.TemporaryDirectory() as folder:
            with zipfile.ZipFile(self.write(folder, "a.zip", 0)) as archive:
                self.assertEqual(archive.infolist()[0].date_time, (1980, 1, 1, 0, 0, 0))


class ReadmeTest(unittest.TestCase):
    def test_windows_text_with_everything_filled_in(self):
        data = release.readme(ROOT, "0.1", "64-bit", "Kessor1-0.1-win64.zip")
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"))
        text = data[3:].decode("utf-8")
        self.assertNotIn("\n", text.replace("\r\n", ""))
        self.assertNotRegex(text, r"@[A-Z]+@")
        lines = text.split("\r\n")
        self.assertEqual(lines[0], "Kessor1 0.1 for 64-bit Windows")
        self.assertEqual(lines[1], "=" * len(lines[0]))
        for promised in ["8.854 × εr", "15 significant", "thousandths", "Decimal symbol",
                         "Get-FileHash Kessor1-0.1-win64.zip", "not signed"]:
            self.assertIn(promised, text)
        licence = (ROOT / "LICENSE").read_text(encoding="utf-8").strip().replace("\n", "\r\n")
        self.assertIn(licence, text)


class BuildPathTest(unittest.TestCase):
    CASES = [
        # (what, bytes of the program, whether the build path /src is in it)
        ("a file in the folder, 8-bit", b"x\0/src/ui/Kessor1.cpp\0", True),
        ("a file in the folder, UTF-16", b"\0" + "/src/ui\0".encode("utf-16-le"), True),
        ("a file in the folder, UTF-16 at an odd offset", b"\0\0\0" + "/src/ui\0".encode("utf-16-le"), True),
        ("the folder alone", b"\0/src\0", True),
        ("the tail of a longer path", b"./mingw-w64-libraries/winpthreads/src/rwlock.c\0", False),
        ("a longer name that begins the same", b"\0/srcx/a\0/src.old/b\0/src-2\0", False),
        ("no path at all", b"MZ\x90\0source\0", False),
    ]

    def test_cases(self):
        for what, data, expected in self.CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                program = Path(folder, "Kessor1.exe")
                program.write_bytes(data)
                self.assertEqual(release.holds_path(program, Path("/src")), expected)


class CommitAloneTest(unittest.TestCase):
    """release() on a small repository of its own, with the build itself
    replaced by a stand-in that records where it was asked to build."""

    class Built(Exception):
        pass

    def setUp(self):
        scratch = tempfile.TemporaryDirectory(prefix="release test ")
        self.addCleanup(scratch.cleanup)
        self.repo = Path(scratch.name)
        (self.repo / "caption.h").write_text("Calculate\n")
        (self.repo / ".gitignore").write_text("/build/\n")
        for command in (["init", "--quiet"], ["add", "."], ["commit", "--quiet", "-m", "one"]):
            subprocess.run(["git", "-C", str(self.repo), "-c", "user.name=t", "-c", "user.email=t@t", *command],
                           check=True, timeout=60)
        # what earlier releases left: archives, and a build whose program is stale
        self.out = self.repo / "build" / "release"
        (self.out / "windows-x64" / "ui").mkdir(parents=True)
        (self.out / "windows-x64" / "ui" / "Kessor1.exe").write_bytes(b"MZ stale")
        (self.out / "Kessor1-0.1-win64.zip").write_bytes(b"old")
        self.builds = []
        original = release.build_program
        self.addCleanup(setattr, release, "build_program", original)
        release.build_program = self.record_build
        self.addCleanup(os.environ.__setitem__, "SOURCE_DATE_EPOCH", os.environ.get("SOURCE_DATE_EPOCH", ""))

    def record_build(self, tree, build_dir, toolchain, jobs):
        self.builds.append((tree, sorted(p.name for p in tree.iterdir()), build_dir.exists(), toolchain))
        raise self.Built()

    def test_the_build_starts_from_the_commit_in_a_new_folder(self):
        (self.repo / "build" / "stray.h").write_text("#error ignored files stay out\n")
        with self.assertRaises(self.Built):
            release.release(self.out, 1, repo=self.repo)
        [(tree, files, build_dir_existed, toolchain)] = self.builds
        self.assertFalse(tree.resolve().is_relative_to(self.repo.resolve()))
        self.assertEqual(files, [".gitignore", "caption.h"])
        self.assertFalse(build_dir_existed, "a release never builds in a folder an earlier one used")
        self.assertEqual(toolchain, "windows-x64")
        self.assertFalse((self.out / "windows-x64").exists(), "an earlier release's build is removed")
        self.assertFalse((self.out / "Kessor1-0.1-win64.zip").exists())
        self.assertFalse(tree.exists(), "the exported sources are removed after the release")

    def test_a_tree_with_changes_is_refused_before_anything_is_built(self):
        changes = [
            ("a changed tracked file", lambda: (self.repo / "caption.h").write_text("Other\n")),
            ("an untracked header", lambda: (self.repo / "windows.h").write_text("#error shadowed\n")),
        ]
        for what, change in changes:
            with self.subTest(what):
                change()
                with self.assertRaises(SystemExit) as refused:
                    release.release(self.out, 1, repo=self.repo)
                self.assertEqual(refused.exception.code, 1)
                self.assertEqual(self.builds, [])
                self.assertEqual((self.out / "Kessor1-0.1-win64.zip").read_bytes(), b"old",
                                 "a refused release leaves the last one as it was")
                subprocess.run(["git", "-C", str(self.repo), "checkout", "--quiet", "."], check=True, timeout=60)
                (self.repo / "windows.h").unlink(missing_ok=True)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
