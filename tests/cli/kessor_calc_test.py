#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""kessor-calc run as a shell runs it, on a table of cases: what it prints on
standard output and standard error, and its exit code.

    kessor_calc_test.py PROGRAM
"""
import locale
import os
import pathlib
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import kessor_inputs  # noqa: E402

COMMA_LOCALE = "de_DE.UTF-8"
USAGE = b"usage: kessor-calc [--json] [--mark C] OD ID LENGTH DIELECTRIC\n"
DEFAULTS = kessor_inputs.default_texts()
DEFAULTS_COMMA = [text.replace(".", ",") for text in DEFAULTS]

# The locale of a case: every locale variable is unset, then these are set.
C_LOCALE = {"LC_ALL": "C.UTF-8"}
COMMA = {"LC_ALL": COMMA_LOCALE}


def usage_error(reason):
    return b"kessor-calc: " + reason + b"\n" + USAGE


# name, arguments, locale, standard output, standard error, exit code.
# Arguments are bytes where a case needs bytes that are not UTF-8.
CASES = [
    ("the window's default texts", DEFAULTS, C_LOCALE,
     b"gap 2.286\ncapacitance 163.677\n", b"", 0),
    ("the display's two-stage rounding", ["12.7", "13.263", "100", "80.1"], C_LOCALE,
     b"gap 0.281500000000001\ncapacitance 1160.275\n", b"", 0),
    ("negative numbers are texts, not options", ["-12.7", "-17.272", "100", "80.1"], C_LOCALE,
     b"gap -2.286\ncapacitance 163.677\n", b"", 0),
    ("blanks around a number are read as the window reads them", [" 12.7 ", "17.272", "100 ", "80.1"],
     C_LOCALE, b"gap 2.286\ncapacitance 163.677\n", b"", 0),
    ("a comma locale reads and shows commas", DEFAULTS_COMMA, COMMA,
     b"gap 2,286\ncapacitance 163,677\n", b"", 0),
    ("a comma locale rejects the point", DEFAULTS, COMMA,
     b"", b"'12.7' is not a valid floating point value.\n", 1),
    ("LC_NUMERIC alone chooses the mark", DEFAULTS_COMMA, {"LC_NUMERIC": COMMA_LOCALE, "LANG": "C.UTF-8"},
     b"gap 2,286\ncapacitance 163,677\n", b"", 0),
    ("LC_ALL outranks LC_NUMERIC", DEFAULTS, {"LC_ALL": "C.UTF-8", "LC_NUMERIC": COMMA_LOCALE},
     b"gap 2.286\ncapacitance 163.677\n", b"", 0),
    ("--mark outranks the locale", ["--mark", "."] + DEFAULTS, COMMA,
     b"gap 2.286\ncapacitance 163.677\n", b"", 0),
    ("--mark=C chooses a comma", ["--mark=,"] + DEFAULTS_COMMA, C_LOCALE,
     b"gap 2,286\ncapacitance 163,677\n", b"", 0),
    ("the options may follow the numbers", DEFAULTS_COMMA + ["--mark", ","], C_LOCALE,
     b"gap 2,286\ncapacitance 163,677\n", b"", 0),

    # Failures: each kind, before and after the gap.
    ("a text that is not a number, before the gap", ["abc", "17.272", "100", "80.1"], C_LOCALE,
     b"", b"'abc' is not a valid floating point value.\n", 1),
    ("an empty length, after the gap", ["12.7", "17.272", "", "80.1"], C_LOCALE,
     b"gap 2.286\n", b"'' is not a valid floating point value.\n", 1),
    ("OD equal to ID divides by zero", ["12.7", "12.7", "100", "80.1"], C_LOCALE,
     b"gap 0\n", b"Floating point division by zero.\n", 1),
    ("OD equal to ID with length 0 is invalid", ["12.7", "12.7", "0", "80.1"], C_LOCALE,
     b"gap 0\n", b"Invalid floating point operation.\n", 1),
    ("a capacitance too large to round is invalid", ["12.7", "17.272", "1e16", "80.1"], C_LOCALE,
     b"gap 2.286\n", b"Invalid floating point operation.\n", 1),
    ("an OD beyond the double range overflows before the gap", ["1e400", "17.272", "100", "80.1"], C_LOCALE,
     b"", b"Floating point overflow.\n", 1),
    ("a product beyond the double range overflows after the gap", ["12.7", "17.272", "1e300", "1e300"],
     C_LOCALE, b"gap 2.286\n", b"Floating point overflow.\n", 1),
    ("a text after -- is a number even when it looks like an option", ["--", "--5", "17.272", "100", "80.1"],
     C_LOCALE, b"", b"'--5' is not a valid floating point value.\n", 1),
    ("a message keeps the bytes as typed", [b"\xff", b"17.272", b"100", b"80.1"], C_LOCALE,
     b"", b"'\xff' is not a valid floating point value.\n", 1),

    # --json
    ("--json answers in one line", ["--json"] + DEFAULTS, C_LOCALE,
     b'{"gap":"2.286","capacitance":"163.677","failure":null}\n', b"", 0),
    ("--json with a comma", ["--json"] + DEFAULTS_COMMA, COMMA,
     b'{"gap":"2,286","capacitance":"163,677","failure":null}\n', b"", 0),
    ("--json keeps the gap of a failure after it", ["--json", "12.7", "12.7", "100", "80.1"], C_LOCALE,
     b'{"gap":"0","capacitance":null,"failure":{"kind":"EZeroDivide",'
     b'"message":"Floating point division by zero."}}\n',
     b"Floating point division by zero.\n", 1),
    ("--json of a failure before the gap", ["--json", "x", "17.272", "100", "80.1"], C_LOCALE,
     b'{"gap":null,"capacitance":null,"failure":{"kind":"EConvertError",'
     b'"message":"\'x\' is not a valid floating point value."}}\n',
     b"'x' is not a valid floating point value.\n", 1),
    ("--json escapes what JSON must", ["--json", 'a"\\\n', "17.272", "100", "80.1"], C_LOCALE,
     b'{"gap":null,"capacitance":null,"failure":{"kind":"EConvertError",'
     b'"message":"\'a\\"\\\\\\n\' is not a valid floating point value."}}\n',
     b"'a\"\\\n' is not a valid floating point value.\n", 1),
    ("--json shows a byte that is not UTF-8 as U+FFFD", ["--json", b"\xff", b"17.272", b"100", b"80.1"],
     C_LOCALE,
     b'{"gap":null,"capacitance":null,"failure":{"kind":"EConvertError",'
     b'"message":"\'\xef\xbf\xbd\' is not a valid floating point value."}}\n',
     b"'\xff' is not a valid floating point value.\n", 1),

    # Usage errors
    ("no arguments", [], C_LOCALE,
     b"", usage_error(b"four numbers are needed (OD ID LENGTH DIELECTRIC), 0 given"), 2),
    ("three numbers", ["12.7", "17.272", "100"], C_LOCALE,
     b"", usage_error(b"four numbers are needed (OD ID LENGTH DIELECTRIC), 3 given"), 2),
    ("five numbers", DEFAULTS + ["1"], C_LOCALE,
     b"", usage_error(b"four numbers are needed (OD ID LENGTH DIELECTRIC), 5 given"), 2),
    ("an unknown option", ["--fast"] + DEFAULTS, C_LOCALE,
     b"", usage_error(b"unknown option --fast"), 2),
    ("--mark without its mark", DEFAULTS + ["--mark"], C_LOCALE,
     b"", usage_error(b"--mark needs the decimal mark after it"), 2),
    ("--mark of two characters", ["--mark", ".."] + DEFAULTS, C_LOCALE,
     b"", usage_error(b"'..' cannot be the decimal mark (--mark takes one character)"), 2),
    ("--mark of nothing", ["--mark="] + DEFAULTS, C_LOCALE,
     b"", usage_error(b"'' cannot be the decimal mark (--mark takes one character)"), 2),
]


def environment(settings):
    env = {k: v for k, v in os.environ.items() if k != "LANG" and k != "LANGUAGE" and not k.startswith("LC_")}
    env.update(settings)
    return env


def run(program, arguments, settings, stdout=subprocess.PIPE):
    # A program that hangs fails its case instead of stopping the suite.
    return subprocess.run([program] + [a if isinstance(a, bytes) else a.encode() for a in arguments],
                          env=environment(settings), stdout=stdout, stderr=subprocess.PIPE, timeout=30)


def main():
    program = sys.argv[1]
    try:
        locale.setlocale(locale.LC_NUMERIC, COMMA_LOCALE)
        locale.setlocale(locale.LC_NUMERIC, "C")
    except locale.Error:
        print(f"the locale {COMMA_LOCALE} is not installed: run scripts/install-deps")
        return 1

    failed = 0

    def check(name, got, want):
        nonlocal failed
        if got != want:
            failed += 1
            print(f"FAIL {name}\n  got  {got!r}\n  want {want!r}")

    for name, arguments, settings, out, err, code in CASES:
        result = run(program, arguments, settings)
        check(name, (result.stdout, result.stderr, result.returncode), (out, err, code))

    # The help: on standard output, the usage first, every option named.
    result = run(program, ["--help"], C_LOCALE)
    check("--help", (result.stdout.startswith(USAGE), result.stderr, result.returncode), (True, b"", 0))
    for option in (b"--json", b"--mark", b"--help", b"OD", b"DIELECTRIC"):
        check(f"--help names {option.decode()}", option in result.stdout, True)
    result = run(program, ["--help", "--bad"], C_LOCALE)
    check("a wrong option beside --help", (result.stdout, result.returncode), (b"", 2))

    # Results that cannot be written are a failure, said on standard error.
    with open("/dev/full", "wb") as full:
        result = run(program, DEFAULTS, C_LOCALE, stdout=full)
    check("a full disk", (result.stderr, result.returncode),
          (b"kessor-calc: cannot write the result: No space left on device\n", 3))

    print("kessor-calc: every case passed" if failed == 0 else "kessor-calc: some cases failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
