#!/usr/bin/env bash
# garubondo-scenario's command line: what it says, and its exit status, for every way of naming
# the scenario or the language wrongly, for --help, and for a scenario on standard input.
# Usage: scenario_cli_test.sh PATH/TO/garubondo-scenario
set -uo pipefail
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS TEXT INPUT ARG...: runs the runner on INPUT with the arguments; its exit status
# must be STATUS and its standard error (or, for status 0, its last output line) must hold TEXT.
expect() {
  local status=$1 text=$2 input=$3
  shift 3
  local out got
  out=$(printf '%b' "$input" | "$runner" "$@" 2>"$work/err")
  got=$?
  local said
  if [ "$status" -eq 0 ]; then said=$(tail -n1 <<<"$out"); else said=$(cat "$work/err"); fi
  if [ "$got" -ne "$status" ] || [[ "$said" != *"$text"* ]]; then
    echo "FAIL: garubondo-scenario $*: status $got (want $status), said '$said' (want '$text')"
    failures=$((failures + 1))
  fi
}

usage="Usage: garubondo-scenario [--language ja|en] FILE"
expect 2 "$usage" ""
expect 2 "$usage" "" one two
expect 2 "$usage" "" --language en
expect 2 "Try 'garubondo-scenario --help'" ""
# --help and -h print the usage on standard output and end with status 0, as the game's do,
# wherever they stand; a scenario of that name is ./--help.
for help in "--help" "-h" "--language en --help" "x.scn --help"; do
  out=$("$runner" $help 2>"$work/err")
  got=$?
  if [ "$got" -ne 0 ] || [ "$(head -n1 <<<"$out")" != "$usage" ] || [ -s "$work/err" ] ||
    ! grep -q "^  --help  " <<<"$out"; then
    echo "FAIL: garubondo-scenario $help: status $got (want 0), printed '$out' / '$(cat "$work/err")'"
    failures=$((failures + 1))
  fi
done
printf 'frames 2\n' >"$work/--help"
expect 0 '{"frames":2}' "" "$work/--help"
expect 2 "unknown language 'fr': use ja or en" "frames 2\n" --language fr -
expect 2 "unknown language 'EN'" "frames 2\n" --language EN -
expect 0 '{"frames":2}' "frames 2\n" --language en -
expect 0 '{"frames":2}' "frames 2\n" --language ja -
expect 2 "bad scenario: cannot read $work/missing.scn" "" "$work/missing.scn"
expect 2 "bad scenario: cannot read $work" "" "$work"
expect 2 "bad scenario: line 2: unknown directive 'jump'" "frames 2\njump 4\n" -
expect 0 '{"frames":2}' "frames 2\n" -

[ "$failures" -eq 0 ] || exit 1
echo "scenario command line test passed"
