#!/bin/bash
# A game killed mid-way (SIGKILL) is offered again on the next start, gone on with from its last
# whole second (the runner's state of the killed file at its last frame is the resumed game's
# at that frame), handed over paused, finished, and kept in one file that the runner plays to
# the state the game had.
# Usage: resume_test.sh GARUBONDO GARUBONDO_SCENARIO STATE_DIFF
set -u
game=$1 runner=$2 state_diff=$3
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display

folder=$work/data/garubondo/games
tap() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}
focus() { xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"; }
# The state of `file` at frame `frame` as the runner plays it, into `out`: a scenario of the
# file's keys and picks (its checks left out, which an added line would no longer match).
state_at() {
  local file=$1 frame=$2 out=$3
  { grep -v '^\(rules\|kept\|check\) ' "$file"; echo "dump $frame"; } |
    "$runner" - >"$work/runner.jsonl" 2>"$work/runner.err" ||
    fail "garubondo-scenario failed on $file: $(cat "$work/runner.err")"
  grep "^{\"frame\":$frame,\"state\"" "$work/runner.jsonl" | head -n 1 >"$out"
  [ -s "$out" ] || fail "no state of frame $frame from $file"
}

start_game "$game"
focus
sleep 1
tap Return
xdotool keydown Left
sleep 0.6
xdotool keyup Left
sleep 4
still_running
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null
mapfile -t killed < <(ls "$folder")
[ "${#killed[@]}" -eq 1 ] || fail "not one kept game after the kill: ${killed[*]:-none}"
cp "$folder/${killed[0]}" "$work/killed.txt"
cut_at=$("$runner" "$work/killed.txt" | sed -n 's/^{"frames":\([0-9]*\)}$/\1/p')
[ "${cut_at:-0}" -ge 180 ] || fail "the killed game kept ${cut_at:-no} frames"
state_at "$work/killed.txt" "$cut_at" "$work/killed_state.json"

start_game "$game"
focus
sleep 1.5
tap Return  # go on with it
sleep 1
tap p       # it was handed over paused
xdotool keydown Down
sleep 16
xdotool keyup Down
still_running
close_and_expect_clean_exit  # on the game-over screen

mapfile -t kept < <(ls "$folder")
[ "${#kept[@]}" -eq 1 ] || fail "not one kept game after going on: ${kept[*]:-none}"
file=$folder/${kept[0]}
[ "${kept[0]}" != "${killed[0]}" ] || fail "the game did not go on in a file of its own"
grep -q '^# result over ' "$file" || fail "the game gone on with did not end in a game over"
state_at "$file" "$cut_at" "$work/resumed_state.json"
"$state_diff" "$work/killed_state.json" "$work/resumed_state.json" >"$work/diff.txt" ||
  fail "the game went on from elsewhere than where it was killed: $(head -n 20 "$work/diff.txt")"
frames=$(sed -n 's/^frames //p' "$file")
sed -n 's/^# state //p' "$file" >"$work/game_state.json"
state_at "$file" "$frames" "$work/runner_state.json"
"$state_diff" "$work/game_state.json" "$work/runner_state.json" >"$work/diff.txt" ||
  fail "the runner's last frame differs from the game's: $(head -n 20 "$work/diff.txt")"
echo "resume passed: killed at $cut_at kept frames, finished at $frames"
