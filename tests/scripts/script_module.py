# SPDX-License-Identifier: MIT
"""A script of scripts/ (a Python file without the .py ending) loaded as a
module, so that its tests can call its functions."""
import importlib.machinery
import importlib.util
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent


def load(script):
    """scripts/SCRIPT as a module named after it."""
    name = script.replace("-", "_")
    loader = importlib.machinery.SourceFileLoader(name, str(ROOT / "scripts" / script))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(name, loader))
    loader.exec_module(module)
    return module
