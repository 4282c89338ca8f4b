#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up of Kessor1.exe against a minimal Win32 program (one window, one
# label), both run under Wine on Xvfb: the time from starting each until its
# window is mapped and first painted, watched from outside as bench/startup.sh
# does (first-paint). Prints the medians over repeated runs and the ratio.
#
#   bench/startup-windows.sh [BUILD_DIR [RUNS]]   (default build/windows-x64, 21 runs)
#
# The minimal program is built here with the same compiler and flags as the
# build's programs (optimised, static). One Wine server runs throughout, so
# that neither program pays for starting it; the two programs take turns, and
# one run of each is a discarded warm-up.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/startup/runs.sh
. "$here/startup/runs.sh"
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build/windows-x64}" && pwd)
runs=${2:-21}
program=$build/ui/Kessor1.exe
work=$build/bench/startup
mkdir -p "$work"
[ -f "$program" ] || { echo "startup-windows: $program is not built" >&2; exit 1; }
# The build's own MinGW-w64 compiler, found beside its archiver.
compiler=$(sed -n "s/^CMAKE_CXX_COMPILER_AR:FILEPATH=\(.*\)-gcc-ar-posix$/\1-g++-posix/p" "$build/CMakeCache.txt")

if [ ! -x "$work/first-paint" ] || [ "$here/startup/first_paint.cpp" -nt "$work/first-paint" ]; then
  # shellcheck disable=SC2046
  g++ -std=c++20 -Wall -Wextra -O2 "$here/startup/first_paint.cpp" -o "$work/first-paint" \
    $(pkg-config --cflags --libs xcb xcb-damage)
fi
minimal=$work/minimal-window.exe
if [ ! -f "$minimal" ] || [ "$here/startup/minimal_window_win32.cpp" -nt "$minimal" ]; then
  "$compiler" -std=c++20 -Wall -Wextra -O2 -DNDEBUG -municode -mwindows -static "$here/startup/minimal_window_win32.cpp" -o "$minimal"
fi

bash "$root/scripts/wine-prefix" "$build"
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all

rm -f "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "startup-windows: Xvfb did not start; see $work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
wineserver -p

measure() { "$work/first-paint" --timeout 120 wine "$1" 2>>"$work/programs.log"; }

: >"$work/programs.log"
alternate_runs "$runs" "$program" "$work/kessor1-exe.txt" "$minimal" "$work/minimal-exe.txt"

k_map=$(median "$work/kessor1-exe.txt" 1) k_paint=$(median "$work/kessor1-exe.txt" 2)
m_map=$(median "$work/minimal-exe.txt" 1) m_paint=$(median "$work/minimal-exe.txt" 2)
echo "Start-up under $(wine --version) on Xvfb, $runs runs each, medians ($(basename "$build"))"
awk -v km="$k_map" -v kp="$k_paint" -v mm="$m_map" -v mp="$m_paint" 'BEGIN {
  printf "  %-16s %12s %12s\n", "", "mapped", "painted"
  printf "  %-16s %9.1f ms %9.1f ms\n", "Kessor1.exe", km, kp
  printf "  %-16s %9.1f ms %9.1f ms\n", "minimal window", mm, mp
  printf "  %-16s %12.3f %12.3f\n", "ratio", km / mm, kp / mp
  printf "  target: painted <= 1.2 (%s)\n", (kp / mp <= 1.2 ? "met" : "MISSED")
}'
# One more run of each under a Wine server that logs every request; the
# second run of each is counted, so that neither pays for the server's start.
wineserver -k
wineserver -w
wineserver -f -d1 >"$work/requests.log" 2>&1 &
server=$!
for _ in 1 2; do measure "$program" >/dev/null; measure "$minimal" >/dev/null; done
wineserver -k
wait "$server" || true
requests() {  # the program's file name: requests of its last run's main thread
  # The process looks itself up among the per-program settings as it starts
  # ("*NAME"); from there on, its thread's requests are counted until it ends.
  awk -v key="name=L\"*$1\"" '
    index($0, key) { tid = $1; count = 0; counting = 1; next }
    counting && $1 == tid && $2 ~ /^[a-z_]+\(/ && $3 != "=" { count++ }
    counting && $1 == tid && $2 == "*killed*" { counting = 0 }
    END { print count + 0 }' "$work/requests.log"
}
k_requests=$(requests "$(basename "$program")") m_requests=$(requests "$(basename "$minimal")")
awk -v k="$k_requests" -v m="$m_requests" 'BEGIN {
  printf "  server requests: Kessor1.exe %d, minimal window %d (ratio %.3f)\n", k, m, (m ? k / m : 0) }'
echo "  size on disk: Kessor1.exe $(stat -c %s "$program") bytes, minimal window $(stat -c %s "$minimal") bytes"
