#!/usr/bin/env bash
# garubondo-flashes on frame runs whose flashes are known: full-screen swaps between black and
# white (and red) at several rates, a swap too small and one too dim to count.
# Usage: flashes_test.sh GARUBONDO_FLASHES
set -uo pipefail
counter=$1
frames=$(dirname "$0")/fixtures/flashes
failed=0
# run A B EVERY: two seconds of frames, A for EVERY frames, then B, and so on.
run() {
  local shots=() i
  for ((i = 0; i < 120; i++)); do
    if (((i / $3) % 2)); then shots+=("$frames/$2.png"); else shots+=("$frames/$1.png"); fi
  done
  "$counter" "${shots[@]}"
}
# first, second, frames each, flashes in the worst second (general, red), exit status
while read -r a b every general red status; do
  out=$(run "$a" "$b" "$every")
  got=$?
  want_general="general flashes: at most $general in one second"
  want_red="red flashes: at most $red in one second"
  if [ "$got" != "$status" ] || ! grep -qF "$want_general" <<<"$out" || ! grep -qF "$want_red" <<<"$out"; then
    echo "FAIL: $a/$b every $every frames: want $general general, $red red, status $status; got status $got:"
    echo "$out"
    failed=1
  fi
done <<'CASES'
black white 5  6 0 1
black white 10 3 0 0
black white 8  4 0 1
white black 30 1 0 0
black red   5  6 6 1
black small 5  0 0 0
black dim   5  0 0 0
CASES
"$counter" "$frames/black.png" /nonexistent.png >/dev/null 2>&1
[ $? = 2 ] || { echo "FAIL: a missing frame is not status 2"; failed=1; }
((failed == 0)) && echo "garubondo-flashes counted every case as it should"
exit "$failed"
