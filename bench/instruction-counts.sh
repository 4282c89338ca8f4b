#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions per pass of each routine and of what it is set beside, counted
# by callgrind: the difference between 2000 and 1000 passes, so that start-up
# and set-up cancel out. Counts repeat exactly; they say nothing of how long
# each instruction takes.
#
#   bench/instruction-counts.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=$(cd "${1:-$root/build/bench}" && pwd)/bench/kessor_instruction_count

count() {  # routine group passes
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$tool" "$@" 2>&1 |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
per_pass() {  # routine group
  local one two
  one=$(count "$1" "$2" 1000)
  two=$(count "$1" "$2" 2000)
  echo $(((two - one) / 1000))
}

echo "Instructions per pass (callgrind), ours / theirs"
while read -r ours theirs group; do
  a=$(per_pass "$ours" "$group")
  b=$(per_pass "$theirs" "$group")
  awk -v o="$ours/$group" -v t="$theirs/$group" -v a="$a" -v b="$b" \
    'BEGIN { printf "  %-27s %8d  vs  %-22s %8d   ratio %6.3f\n", o, a, t, b, a / b }'
done <<'PAIRS'
ReadNumber strtold mix
ReadNumber strtold start-up
ShowNumber snprintf mix
ShowNumber snprintf fixed
CalculateCapacitor Naive default
CalculateCapacitor Naive failing
PAIRS
