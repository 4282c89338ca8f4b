#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# kessor-calc --batch over a CSV table of ROWS rows against mawk computing the
# same two numbers in doubles with one line of awk, over the same file: the
# elapsed time of each, taking turns, and the peak resident memory of
# kessor-calc for tables of growing length. Both run on one processor (the
# first this script may use, or KESSOR_BENCH_CPU). Prints the medians, the
# ratio and the targets (at most 0.8 of mawk's time, at most 10 MB).
#
#   bench/batch.sh [BUILD_DIR [ROWS [RUNS]]]   (default build/bench, 1000000 rows, 7 runs)
#
# Also counts the rows where mawk's figures differ from the window's, which
# kessor-calc prints: the doubles' rounding is not the window's.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=$(cd "${1:-$root/build/bench}" && pwd)
rows=${2:-1000000}
runs=${3:-7}
program=$build/ui/kessor-calc
work=$build/bench/batch
mkdir -p "$work"

for tool in "$program" /usr/bin/time mawk python3 taskset; do
  if ! command -v "$tool" >/dev/null; then
    echo "batch: $tool is missing (scripts/install-deps bench installs it)" >&2
    exit 1
  fi
done

# The awk that answers the same question in doubles, as a shell user would write it.
awk_program='NR>1{printf "%.15g,%.3f\n", ($2-$1)/2, 2*3.141592653589793*$4*$3/1000/log($2/$1)}'

# The table: diameters, lengths and dielectric constants of the kinds typed,
# the same for the same number of rows.
table=$work/rows-$rows.csv
if [ ! -s "$table" ]; then
  python3 - "$rows" >"$table.part" <<'PY'
import random
import sys

rows = int(sys.argv[1])
pick = random.Random(20261221)
out = ["od,id,length,dielectric"]
for _ in range(rows):
    od = round(pick.uniform(0.2, 40.0), pick.choice((1, 2, 3)))
    gap = round(pick.uniform(0.01, 25.0), pick.choice((2, 3)))
    out.append(f"{od:g},{od + gap:.3f},{pick.choice((10, 100, 250, 1000, 1524))},"
               f"{round(pick.uniform(8.86, 720.0), pick.choice((1, 2, 3))):g}")
sys.stdout.write("\n".join(out) + "\n")
PY
  mv "$table.part" "$table"
fi

cpu=${KESSOR_BENCH_CPU:-$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')}
pinned=(taskset -c "$cpu")

# One timed run: elapsed seconds and peak resident kilobytes, from /usr/bin/time.
timed() {
  /usr/bin/time -f "%e %M" -o "$work/time" "${pinned[@]}" "$@" <"$table" >/dev/null
  cat "$work/time"
}

# A warm-up of each (the file in the page cache), then the runs by turns.
timed "$program" --batch >/dev/null
timed mawk -F, "$awk_program" >/dev/null
: >"$work/kessor.times"
: >"$work/mawk.times"
for _ in $(seq "$runs"); do
  timed "$program" --batch >>"$work/kessor.times"
  timed mawk -F, "$awk_program" >>"$work/mawk.times"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
kessor=$(cut -d' ' -f1 "$work/kessor.times" | median)
mawk=$(cut -d' ' -f1 "$work/mawk.times" | median)
kessor_peak=$(cut -d' ' -f2 "$work/kessor.times" | sort -n | tail -1)
mawk_peak=$(cut -d' ' -f2 "$work/mawk.times" | sort -n | tail -1)

# Peak memory against the number of rows: none, a thousand, the whole table.
peaks=""
for count in 0 1000 "$rows"; do
  head -n $((count + 1)) "$table" >"$work/head.csv"
  /usr/bin/time -f "%M" -o "$work/time" "$program" --batch <"$work/head.csv" >/dev/null
  peaks="$peaks $count rows: $(cat "$work/time") KB;"
done
# And a row of 8 MiB, whose answer says it is too long.
{ head -n 1 "$table"; head -c $((8 << 20)) /dev/zero | tr '\0' 7; echo; } >"$work/head.csv"
/usr/bin/time -f "%M" -o "$work/time" "$program" --batch <"$work/head.csv" >/dev/null || true
peaks="$peaks a row of 8 MiB: $(tail -1 "$work/time") KB;"

# Where mawk's figures are not the window's.
"$program" --batch <"$table" >"$work/kessor.csv"
mawk -F, "$awk_program" <"$table" >"$work/mawk.csv"
differences=$(python3 - "$work/kessor.csv" "$work/mawk.csv" <<'PY'
import sys
from decimal import Decimal

# Compared as decimal numbers: mawk keeps the zeros that the window drops.
with open(sys.argv[1]) as kessor, open(sys.argv[2]) as awk:
    next(kessor)
    gaps = capacitances = rows = 0
    example = None
    for ours, theirs in zip(kessor, awk):
        fields = ours.rstrip("\n").split(",")
        gap, capacitance = theirs.rstrip("\n").split(",")
        rows += 1
        gaps += Decimal(fields[4]) != Decimal(gap)
        if Decimal(fields[5]) != Decimal(capacitance):
            capacitances += 1
            example = example or f"{','.join(fields[:4])} gives {fields[5]}, mawk {capacitance}"
print(f"{rows} rows compared: the gap differs in {gaps}, the capacitance in {capacitances}"
      + (f" (as {example})" if example else ""))
PY
)

# (A table too short to time has no ratio.)
ratio=$(awk -v k="$kessor" -v m="$mawk" 'BEGIN { if (m > 0) printf "%.2f", k / m; else print "none" }')
echo "kessor-calc --batch over $rows rows, $runs runs each by turns on processor $cpu (medians):"
echo "  kessor-calc  $kessor s   peak $kessor_peak KB"
echo "  mawk         $mawk s   peak $mawk_peak KB"
echo "  ratio        $ratio (target at most 0.80): $(awk -v r="$ratio" 'BEGIN { print (r == "none") ? "not timed" : (r <= 0.8) ? "met" : "missed" }')"
echo "  peak memory by rows:$peaks target at most 10 MB (10240 KB)"
echo "  mawk's figures against the window's: $differences"
