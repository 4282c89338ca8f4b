#!/bin/bash
# SPDX-License-Identifier: MIT
# kessor-cases against broken streams and hostile lines, driven as a real
# process: a lost answer or a failed read must never end with exit code 0, a
# reader that closes the pipe early ends the tool quietly, and one bad line
# must not stop the lines after it.
#
#   case_tool_streams_test.sh TOOL [--no-memory-limit] [--no-closed-output]
#
# --no-memory-limit leaves out the cases run under `ulimit -v` (a sanitizer's
# shadow memory cannot live under such a limit). --no-closed-output leaves
# out the runs with standard output closed, for a tool run by node, which
# opens /dev/null in place of a closed standard stream before the tool starts.
set -u
tool=$1
memory_limit=yes
closed_output=yes
for option in "${@:2}"; do
  case $option in
    --no-memory-limit) memory_limit=no ;;
    --no-closed-output) closed_output=no ;;
  esac
done

# Every run of the tool is bounded, so a tool that hangs fails instead.
patience=120
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

valid='{"op":"read","text":"12.7","mark":"."}'
valid_answer='{"value":"4002CB33333333333333"}'
checked='{"op":"read","text":"12.7","expect":{"value":"4002CB33333333333333"}}'

# Answers or the summary lost, or nothing read: a message on standard error
# and a non-zero exit code.
#   name | standard input | standard output | arguments
while IFS='|' read -r name input output args; do
  if [ "$output" = closed ] && [ $closed_output = no ]; then continue; fi
  case $input in
    valid) exec 3< <(printf '%s\n' "$valid") ;;
    checked) exec 3< <(printf '%s\n' "$checked") ;;
    directory) exec 3< "$scratch" ;;
  esac
  case $output in
    full) timeout $patience "$tool" $args <&3 >/dev/full 2>"$scratch/err" ;;
    closed) timeout $patience "$tool" $args <&3 >&- 2>"$scratch/err" ;;
    file) timeout $patience "$tool" $args <&3 >"$scratch/out" 2>"$scratch/err" ;;
  esac
  code=$?
  exec 3<&-
  if [ $code -eq 0 ]; then fail "$name: exit code 0"; fi
  if [ $code -eq 124 ]; then fail "$name: did not finish within $patience s"; fi
  if [ ! -s "$scratch/err" ]; then fail "$name: nothing on standard error"; fi
done <<'EOF'
answers to a full disk|valid|full|
summary to a full disk|checked|full|--check
answers to a closed output|valid|closed|
summary to a closed output|checked|closed|--check
a directory as input|directory|file|
a directory as input, checking|directory|file|--check
EOF

# A reader that stops after the first line: the tool ends quietly, with the
# exit code of what it did until then, and the reader got its line.
#   name | the line repeated | arguments | exit code | first line read
wrong='{"op":"read","text":"12.7","expect":{"value":"0"}}'
while IFS='|' read -r name line args want first; do
  yes "$line" | head -n 100000 >"$scratch/in"
  got=$( (timeout $patience "$tool" $args <"$scratch/in" 2>"$scratch/err"; echo $? >"$scratch/code") | head -n 1)
  code=$(cat "$scratch/code")
  [ "$code" = "$want" ] || fail "$name: exit code $code, not $want"
  [ ! -s "$scratch/err" ] || fail "$name: said $(head -c 300 "$scratch/err")"
  case $got in
    "$first"*) ;;
    *) fail "$name: the reader got $got" ;;
  esac
done <<EOF
answers to a reader that stops|$valid||0|$valid_answer
mismatches to a reader that stops|$wrong|--check|1|line 1:
EOF

# Lines the tool must answer with an error line, then answer the next line.
#   name ~ how the bad line is made ~ ulimit -v in KiB, or "none"
while IFS='~' read -r name make limit; do
  if [ "$limit" != none ] && [ $memory_limit = no ]; then continue; fi
  { eval "$make"; printf '\n%s\n' "$valid"; } >"$scratch/in"
  if [ "$limit" = none ]; then
    timeout $patience "$tool" <"$scratch/in" >"$scratch/out" 2>"$scratch/err"
  else
    (ulimit -v "$limit" && exec timeout $patience "$tool") <"$scratch/in" >"$scratch/out" 2>"$scratch/err"
  fi
  code=$?
  if [ $code -ne 0 ]; then fail "$name: exit code $code ($(head -c 300 "$scratch/err"))"; continue; fi
  if [ "$(wc -l <"$scratch/out")" -ne 2 ]; then fail "$name: $(wc -l <"$scratch/out") answer lines, not 2"; continue; fi
  first=$(head -n 1 "$scratch/out" | head -c 300)
  case $first in
    '{"error":'*) ;;
    *) fail "$name: first answer is $first" ;;
  esac
  second=$(sed -n 2p "$scratch/out")
  [ "$second" = "$valid_answer" ] || fail "$name: the next line was answered $second"
done <<'EOF'
a raw NUL after a valid case~printf '%s\0garbage' "$valid"~none
a hundred million brackets~head -c 100000000 /dev/zero | tr '\0' '['~1000000
a hundred million braces and keys~yes '{"a":' | tr -d '\n' | head -c 100000000~1000000
a line longer than the memory allowed~printf '{"op":"read","text":"'; head -c 300000000 /dev/zero | tr '\0' 1; printf '"}'~200000
a text that fills the memory allowed~printf '{"op":"read","text":"'; head -c 120000000 /dev/zero | tr '\0' 1; printf '"}'~200000
EOF

if [ $failures -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "all stream and line cases passed"
