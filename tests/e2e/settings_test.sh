#!/usr/bin/env bash
# The player's settings file in the real window on a virtual display.
#   1. left = A and speed = 50: a game recorded while A is tapped holds Left in the recording,
#      and garubondo-scenario, run on the recording, reaches the state the game ended with: the
#      bound key and the slower frames play the runner's game frame for frame.
#   2. The full screen key in play changes the file, whole, the unknown line kept.
#   3. A corrupt file (binary junk, out-of-range values): the game starts and plays, stderr
#      names the file and line, and the file is left byte for byte as it was.
# Usage: settings_test.sh GAME RUNNER STATE_DIFF
game=$1 runner=$2 state_diff=$3
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display
export game_config=$work/config
settings=$game_config/garubondo/settings.ini
mkdir -p "$(dirname "$settings")"

# 1. A bound to Left at half speed, recorded and run again.
printf 'left = A\nspeed = 50\nfuture_setting = kept\n' >"$settings"
recording=$work/game.scn
start_game "$game" --record "$recording"
hold_key Return
eventually "$work/playing.png" playing_shown || fail "Enter did not start a game"
for _ in 1 2 3; do hold_key a 0.15; sleep 0.1; done
hold_key Left 0.15  # no longer Left's key: moves nothing
# 2. Full screen on and off: the file is written with it and keeps the unknown line.
hold_key F11 0.1
sleep 0.5
grep -qx 'fullscreen = true' "$settings" || fail "full screen was not kept: $(cat "$settings")"
grep -qx 'future_setting = kept' "$settings" || fail "the unknown line was lost: $(cat "$settings")"
grep -qx 'left = A' "$settings" || fail "the binding was lost: $(cat "$settings")"
hold_key F11 0.1
sleep 0.5
close_and_expect_clean_exit
grep -qx 'fullscreen = false' "$settings" || fail "full screen off was not kept: $(cat "$settings")"
[ "$(ls -A "$(dirname "$settings")")" = settings.ini ] ||
  fail "left beside the settings: $(ls -A "$(dirname "$settings")")"

holds=$(grep -c '^hold left ' "$recording")
[ "$holds" -ge 3 ] || fail "A did not hold Left in the recording: $(grep '^hold' "$recording")"
frames=$(sed -n 's/^frames //p' "$recording")
runner_agrees "$recording" "$runner" "$state_diff"

# 3. A corrupt file is named, not overwritten, and the game plays with the defaults.
{ printf 'speed = 7\nleft = NoSuchKey\n'; head -c 3000 /dev/urandom; } >"$settings"
cp "$settings" "$work/corrupt.ini"
start_game "$game"
hold_key Return
eventually "$work/playing2.png" playing_shown || fail "the game did not play with a corrupt file"
hold_key Left
close_and_expect_clean_exit
cmp -s "$settings" "$work/corrupt.ini" || fail "the corrupt file was changed"
grep -q "^$settings:1: speed is a whole number" "$work/out.log" ||
  fail "stderr did not name the file and line: $(head -c 400 "$work/out.log")"
echo "settings test passed: $frames frames at half speed, $holds holds of Left by A"
