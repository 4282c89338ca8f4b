# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Shared by the start-up scripts (sourced): the two programs' runs by turns,
# and the median of a column of their results. The caller defines
# `measure PROGRAM`, which runs PROGRAM once and prints one line.

# alternate_runs RUNS PROGRAM PROGRAM_OUT MINIMAL MINIMAL_OUT: one discarded
# warm-up of each, then RUNS runs of each into its file, taking turns, the
# one that goes first changing from run to run.
alternate_runs() {
  local runs=$1 program=$2 program_out=$3 minimal=$4 minimal_out=$5 i
  : >"$program_out"
  : >"$minimal_out"
  measure "$program" >/dev/null
  measure "$minimal" >/dev/null
  for i in $(seq "$runs"); do
    if [ $((i % 2)) -eq 1 ]; then
      measure "$program" >>"$program_out"
      measure "$minimal" >>"$minimal_out"
    else
      measure "$minimal" >>"$minimal_out"
      measure "$program" >>"$program_out"
    fi
  done
}

median() {  # file column
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
