#!/usr/bin/env bash
# --replay in the real window on a virtual display: a short game is recorded, then replayed
# while the player hammers keys the replay player leaves alone; the window's last picture must
# be the runner's `shot` of the last frame, pixel for pixel, and the replay writes no file. The
# player's controls: 8x, a restart, a seek to the end and a click on the time bar; F11 and closing
# still work. A file that is no recording, or whose draws do not fit the game, is said over the
# title instead and ends the program with status 2 or 1. A recording whose game is killed can
# still be run.
# Usage: replay_test.sh GAME RUNNER SCENARIO_DIR
game=$1 runner=$2 scenarios=$3
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display

activate() { xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"; }
press() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.1; }

# A short game: started, a piece moved, turned and dropped, then one more falling.
recording=$work/game.scn
start_game "$game" --record "$recording"
activate
sleep 0.5
for step in "Return 0.2" "Left 0.1" "Up 0.1" "Down 1.5" "Right 0.3" "N 0.1" "Down 0.6"; do
  press $step
done
sleep 2.5  # long enough to tell 8x from 1x below
close_and_expect_clean_exit
frames=$(sed -n 's/^frames //p' "$recording")
grep -q '^random ' "$recording" || fail "no piece landed in the recording"

# The runner's picture of the last frame.
mkdir "$work/runner"
{ cat "$recording"; echo "shot $frames last.png"; } >"$work/runner/game.scn"
(cd "$work/runner" && "$runner" game.scn >/dev/null) || fail "the runner could not run the recording"

# The replay's screen covers the top row and the bottom 48 rows; the game's frame between
# them must be the runner's, pixel for pixel.
game_part() { convert "$1" -crop 640x408+0+24 +repage "$2"; }
game_part "$work/runner/last.png" "$work/runner/last.game.png"

# The replay, from an empty folder, with keys pressed all along that are no control of the
# replay's (the game's keys are: they pause, seek and change the speed).
mkdir "$work/replay"
cd "$work/replay" || fail "no folder to replay in"
# In Japanese, as the runner draws, whatever the locale.
start_game "$game" --replay "$work/runner/game.scn" --language ja
activate
end=$((SECONDS + frames / 60 + 1))
while [ $SECONDS -lt $end ]; do
  for key in a z x c Shift_L Control_L; do press "$key" 0.1; done
done
same_as_runner() {
  game_part "$1" "$1.game.png"
  [ "$(compare -metric AE "$1.game.png" "$work/runner/last.game.png" null: 2>&1)" = 0 ]
}
eventually "$work/window.png" same_as_runner ||
  fail "the replay's last picture differs from the runner's in" \
    "$(compare -metric AE "$work/window.png.game.png" "$work/runner/last.game.png" null: 2>&1) pixels"
sleep 1
window_shot "$work/still.png"
same_as_runner "$work/still.png" || fail "the last picture did not stay"
[ -z "$(ls -A "$work/replay")" ] || fail "the replay wrote files: $(ls -A "$work/replay")"

# At 8x the end comes in an eighth of the time; from a restart, End seeks to the last frame.
close_and_expect_clean_exit
start_game "$game" --replay "$work/runner/game.scn" --language ja
activate
[ "$frames" -gt 300 ] || fail "the recording is too short to tell 8x from 1x"
fast_start=$SECONDS
press 6 0.1
eventually "$work/fast.png" same_as_runner || fail "8x did not end on the runner's last picture"
# 8x takes an eighth of the game's time; a busy machine is given up to half of it.
[ $((SECONDS - fast_start)) -le $((frames / 60 / 2)) ] ||
  fail "8x took $((SECONDS - fast_start)) s of a $((frames / 60)) s game"
press Home 0.1
sleep 0.3
window_shot "$work/restarted.png"
same_as_runner "$work/restarted.png" && fail "Home did not restart the replay"
press End 0.1
eventually "$work/end.png" same_as_runner || fail "End did not seek to the runner's last picture"
# A click at the time bar's left end goes back to the start; End comes back to the last frame.
xdotool mousemove --window "$win" 10 468 click 1
sleep 0.5
window_shot "$work/clicked.png"
same_as_runner "$work/clicked.png" && fail "a click on the time bar did not seek"
press End 0.1
eventually "$work/end-again.png" same_as_runner || fail "End did not come back to the last picture"

# F11 still works on the last picture, and closing ends the replay.
press F11 0.1
fullscreen() { [ "$(identify -format "%wx%h" "$1")" = "1280x1024" ]; }
eventually "$work/full.png" fullscreen || fail "F11 did not make the replay fullscreen"
close_and_expect_clean_exit
cd "$work" || fail "the scratch folder is gone"

# A file that cannot be played, opened as from the desktop, is said over the title in the
# player's language as on stderr; the title plays on; the program ends with the refusal's status.
# Draws that do not fit the game say the recording is from another version, status 1.
notice_shown() { [ "$(pixel "$1" 58 450)" = "48,14,18" ]; }
words=520x28+60+440
printf 'not a recording\n' >"$work/letter.garubondo"
export game_config=$work/refused-config  # a window, not the full screen F11 left above
refused() {  # LANGUAGE NAME STATUS STDERR FILE
  start_game "$game" --language "$1" "$5"
  eventually "$work/$2.png" notice_shown || fail "$2: no notice over the title: $(cat "$work/out.log")"
  title_shown "$work/$2.png" || fail "$2: no title under the notice"
  grep -q -- "$4" "$work/out.log" || fail "$2: stderr does not say why: $(cat "$work/out.log")"
  wmctrl -i -c "$win" || fail "could not ask the window to close"
  wait_exit
  local status=$?
  [ "$status" -eq "$3" ] || fail "$2: exit status $status, expected $3"
}
refused ja ja-letter 2 "bad replay: line 1: " "$work/letter.garubondo"
refused en en-letter 2 "bad replay: line 1: " "$work/letter.garubondo"
refused en en-mismatch 1 \
  "the replay went another way: line 5: random pick 1 expected kit_random(6) but the game called kit_random(2) in frame" \
  "$scenarios/random_mismatch.scn"
unset game_config
apart() { compare -metric AE -fuzz 3% -extract "$words" "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
[ "$(apart "$work/ja-letter.png" "$work/en-letter.png")" -gt 500 ] ||
  fail "the notice is the same in both languages"
[ "$(apart "$work/en-letter.png" "$work/en-mismatch.png")" -gt 500 ] ||
  fail "the recording from another version is said as one that is no recording"

# A recording whose game is killed keeps every frame up to the last key sample, and says how many.
start_game "$game" --record "$work/killed.scn"
activate
press Return 0.2
# Down held until the file counts more than a second of frames (a slow build, such as the
# thread checker's, plays fewer frames a second), then the game is killed mid-frame.
xdotool keydown Down
for _ in $(seq 300); do
  [ "$(sed -n 's/^frames //p' "$work/killed.scn")" -gt 60 ] 2>/dev/null && break
  sleep 0.1
done
kill -KILL "$game_pid"
xdotool keyup Down
wait "$game_pid" 2>/dev/null
killed_frames=$(sed -n 's/^frames //p' "$work/killed.scn")
[ "${killed_frames:-0}" -gt 60 ] || fail "the killed game's recording counts ${killed_frames:-no} frames"
"$runner" "$work/killed.scn" >"$work/killed.jsonl" 2>"$work/killed.err" ||
  fail "the runner cannot run the killed game's recording: $(cat "$work/killed.err")"
[ "$(tail -n1 "$work/killed.jsonl")" = "{\"frames\":$killed_frames}" ] ||
  fail "the runner did not run the killed game's $killed_frames frames"

echo "replay test passed ($frames frames; killed recording: $killed_frames frames)"
