#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""tools/kessor_inputs.py reads the inputs as the C++ side holds them: its
names, meanings and units are those that kessor-calc --help prints, in the
same order, and a table it cannot read whole is an error, never a shorter list.

    inputs_reader_test.py PROGRAM
"""
import pathlib
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import kessor_inputs  # noqa: E402

PROGRAM = None
TIMEOUT = 60


class Reader(unittest.TestCase):
    def test_the_help_lists_what_the_reader_read(self):
        try:
            done = subprocess.run([PROGRAM, "--help"], capture_output=True, timeout=TIMEOUT, check=True)
        except subprocess.TimeoutExpired:
            self.fail(f"kessor-calc --help did not end within {TIMEOUT} s")
        lines = done.stdout.decode().splitlines()
        names = " ".join(i.argument for i in kessor_inputs.INPUTS)
        self.assertEqual(lines[0], f"usage: kessor-calc [--json] [--mark C] {names}")
        described = [line for line in lines if line.startswith("  ") and not line.lstrip().startswith("-")
                     and not line.startswith("   ")]
        self.assertEqual(described, [f"  {i.argument:<12}{i.meaning}, in {i.unit}" for i in kessor_inputs.INPUTS])

    def test_the_keys_and_fields_are_distinct(self):
        for column in ("field", "label", "argument", "key"):
            values = [getattr(i, column) for i in kessor_inputs.INPUTS]
            self.assertEqual(len(set(values)), len(values), column)

    def test_a_table_read_in_part_is_an_error(self):
        text = kessor_inputs.HEADER.read_text(encoding="utf-8")
        row = next(line for line in text.splitlines() if line.lstrip().startswith('{"Edit2"'))
        cases = {
            "a row over two lines": text.replace(row, row.replace(", \"ID\"", ",\n \"ID\"")),
            "a row with an escape": text.replace(row, row.replace("17.272", "17\\\".272")),
            "a row less than declared": text.replace(row + "\n", ""),
        }
        for name, broken in cases.items():
            with self.subTest(name), self.assertRaises(ValueError):
                kessor_inputs.read(broken)
        self.assertEqual(kessor_inputs.read(text), kessor_inputs.INPUTS)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
