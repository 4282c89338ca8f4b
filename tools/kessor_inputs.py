# SPDX-License-Identifier: MIT
"""The calculation's inputs for the Python tools and tests, read from their one
description, ui/common/inputs.h: each input's field, label, caption, default
text, command-line name, case key, unit and meaning, in command-line order.

    import kessor_inputs
    kessor_inputs.INPUTS[0].key        # "od"
    kessor_inputs.default_texts()      # the texts every start shows
"""
import collections
import pathlib
import re

HEADER = pathlib.Path(__file__).resolve().parent.parent / "ui" / "common" / "inputs.h"

Input = collections.namedtuple("Input", "field label caption default argument key unit meaning")

# One row of kInputs: eight C string literals (no escapes in them), then the
# member of TCapacitorInputs it fills.
_STRING = r'"([^"\\]*)"'
_ROW = re.compile(r"^\s*\{" + r",\s*".join([_STRING] * 8) + r",\s*&TCapacitorInputs::\w+\},\s*$")


def read(text):
    """The inputs of a header's text; an error when its table cannot be read."""
    start = text.index("kInputs{{")
    end = text.index("}};", start)
    lines = text[start:end].splitlines()[1:]
    rows = [_ROW.match(line) for line in lines]
    if not rows or not all(rows):
        raise ValueError(f"{HEADER}: a row of kInputs is not one input on one line")
    declared = int(re.search(r"std::array<Input, (\d+)> kInputs", text).group(1))
    if declared != len(rows):
        raise ValueError(f"{HEADER}: kInputs declares {declared} inputs, {len(rows)} rows were read")
    return [Input(*row.groups()) for row in rows]


INPUTS = read(HEADER.read_text(encoding="utf-8"))
KEYS = [i.key for i in INPUTS]


def default_texts():
    return [i.default for i in INPUTS]


def defaults_with(**changes):
    """The default texts, with the inputs named by their keys changed."""
    unknown = set(changes) - set(KEYS)
    if unknown:
        raise KeyError(f"no input has the key {sorted(unknown)}")
    return [changes.get(i.key, i.default) for i in INPUTS]
