#!/usr/bin/env bash
# The golden run: the real game in a real window on a virtual display, recorded with --record
# while a random player presses keys for about a minute (Enter first; arrows, N, Enter again
# after a game over; sometimes nothing for seconds, so pieces land and levels rise). On the
# way the window loses its focus for a while, is resized, and goes fullscreen and back. Then
# garubondo-scenario runs the recording: its dump of the last frame must equal the state the
# game recorded at the end, field for field and cell for cell. The proof that the window plays
# the same game as the runner.
# Usage: golden_run_test.sh GAME RUNNER STATE_DIFF SEED [SECONDS] [KEEP_DIR]
# The key stream depends on SEED only; the recording is kept in KEEP_DIR (default: the current
# folder) as golden-run-SEED.scn, to replay or run again after a failure.
game=$1 runner=$2 state_diff=$3 seed=$4 seconds=${5:-55} keep=${6:-.}
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display

recording=$work/game.scn
start_game "$game" --record "$recording"
focus_game
sleep 1

RANDOM=$seed
keys=(Left Right Up Down N Return)
# press SECONDS KEY...: holds the keys together for that long.
press() {
  local time=$1
  shift
  for k in "$@"; do xdotool keydown "$k"; done
  sleep "$time"
  for k in "$@"; do xdotool keyup "$k"; done
}
seconds_of() { printf '%d.%02d' $(($1 / 100)) $(($1 % 100)); }  # hundredths -> seconds
# taps KEY COUNT: separate presses, each seen by the game as a fresh one.
taps() { for _ in $(seq "$2"); do press 0.05 "$1"; sleep 0.05; done; }
# A piece put somewhere: turned, moved aside, dropped. The places sweep the board from side to
# side, so that rows fill up now and then and levels rise; Enter, now and then, leaves a game
# over and starts the next game.
sweep=(-5 -3 -1 1 3 5 4 2 0 -2 -4)
placed=0
place() {
  ((RANDOM % 4)) || taps Return 1
  taps Up $((RANDOM % 3))
  local shift=$((sweep[placed++ % ${#sweep[@]}] + RANDOM % 3 - 1))
  if ((shift < 0)); then taps Left $((-shift)); else taps Right "$shift"; fi
  press "$(seconds_of $((40 + RANDOM % 110)))" Down
}

press 0.2 Return
start=$SECONDS
checkpoint=0
while [ $((SECONDS - start)) -lt "$seconds" ]; do
  still_running
  elapsed=$((SECONDS - start))
  # The window's own life, once each: unfocused (the game waits), resized, fullscreen and back.
  if [ $checkpoint -eq 0 ] && [ "$elapsed" -ge $((seconds / 4)) ]; then
    checkpoint=1
    xdotool windowminimize "$win"
    sleep 2
    focus_game
  elif [ $checkpoint -eq 1 ] && [ "$elapsed" -ge $((seconds / 2)) ]; then
    checkpoint=2
    xdotool windowsize "$win" 900 500
  elif [ $checkpoint -eq 2 ] && [ "$elapsed" -ge $((3 * seconds / 4)) ]; then
    checkpoint=3
    press 0.1 F11
    sleep 1
    press 0.1 F11
  fi
  case $((RANDOM % 20)) in
    0 | 1 | 2) sleep "$(seconds_of $((100 + RANDOM % 300)))" ;;  # nothing for 1 to 4 s
    3) press "$(seconds_of $((5 + RANDOM % 60)))" "${keys[RANDOM % 6]}" "${keys[RANDOM % 6]}" ;;
    4 | 5 | 6) press "$(seconds_of $((3 + RANDOM % 100)))" "${keys[RANDOM % 6]}" ;;
    *) place ;;
  esac
done
close_and_expect_clean_exit
cp "$recording" "$keep/golden-run-$seed.scn"

frames=$(sed -n 's/^frames //p' "$recording")
[ -n "$frames" ] || fail "the recording has no frames line"
grep -q '^random ' "$recording" || fail "no piece landed in the recording: $keep/golden-run-$seed.scn"
sed -n 's/^# state //p' "$recording" >"$work/game_state.json"
"$runner" "$recording" >"$work/runner.jsonl" 2>"$work/runner.err" ||
  fail "garubondo-scenario failed on the recording: $(cat "$work/runner.err")"
grep "^{\"frame\":$frames,\"state\"" "$work/runner.jsonl" >"$work/runner_state.json"
"$state_diff" "$work/game_state.json" "$work/runner_state.json" >"$work/diff.txt" ||
  fail "the runner's last frame differs from the game's (game / runner), recording kept as" \
    "$keep/golden-run-$seed.scn:
$(head -n 40 "$work/diff.txt")"
level=$(grep -o '"level":[0-9]*' "$work/game_state.json")
score=$(grep -o '"score":[0-9]*' "$work/game_state.json")
echo "golden run $seed passed: $frames frames, $(grep -c '^hold ' "$recording") holds," \
  "$(grep -o '[0-9]*:[0-9]*' <(grep '^random ' "$recording") | wc -l) draws, $level, $score"
