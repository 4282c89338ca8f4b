#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs program_check.py on an X server of its own (Xvfb) with a session D-Bus
# of its own: run-program-check.sh KESSOR1 [--screenshot FILE]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# -noreset: the server keeps the root window's properties (the accessibility
# bus's address) when its last client leaves.
exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  dbus-run-session -- /usr/bin/python3 "$here/program_check.py" "$@"
