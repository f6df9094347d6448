#!/usr/bin/env bash
# Both Windows programs answer --help as on Linux, each in its own words: the game says that
# Windows' display languages choose the pictures (not Linux's locale variables), the runner
# prints its usage; both end with status 0 and write nothing on standard error.
# Usage: options_test.sh WINDOWS_FOLDER
# Environment: WINEPREFIX, a prefix made ready (tools/check-windows.sh makes one per run).
set -uo pipefail
folder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# help PROGRAM: its --help on $work/out and $work/err; its exit status.
help() { wine "$folder/$1" --help >"$work/out" 2>"$work/err"; }

help garubondo.exe
status=$?
[ "$status" -eq 0 ] || fail "garubondo.exe --help exited $status: $(cat "$work/err")"
grep -q "^Usage: garubondo " "$work/out" || fail "garubondo.exe --help printed no usage: $(cat "$work/out")"
grep -q "where Windows' display languages put Japanese before English," "$work/out" ||
  fail "garubondo.exe --help does not say the display languages choose: $(grep -A2 -- --language "$work/out")"
! grep -q "LC_MESSAGES" "$work/out" || fail "garubondo.exe --help names Linux's locale variables"

help garubondo-scenario.exe
status=$?
[ "$status" -eq 0 ] || fail "garubondo-scenario.exe --help exited $status: $(cat "$work/err")"
grep -q "^Usage: garubondo-scenario \[--language ja|en\] FILE" "$work/out" ||
  fail "garubondo-scenario.exe --help printed no usage: $(cat "$work/out") / $(cat "$work/err")"
[ -s "$work/err" ] && fail "garubondo-scenario.exe --help wrote to standard error: $(cat "$work/err")"

[ "$failures" -eq 0 ] || exit 1
echo "Windows options test passed: both programs answer --help in their own words"
