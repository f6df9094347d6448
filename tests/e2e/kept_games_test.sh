#!/bin/bash
# Every game kept without any option: two games played in the real window (the first to its game
# over, the second cut off by the window's closing) each leave a file in the player's games
# folder that the runner plays again to the state the game had; --no-settings keeps none; a
# newest file of other rules is said once and left as it was; a folder that cannot be made
# leaves the game playing and says that games will not be kept.
# Usage: kept_games_test.sh GARUBONDO GARUBONDO_SCENARIO STATE_DIFF
set -u
game=$1 runner=$2 state_diff=$3
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display

folder=$work/data/garubondo/games
# A press long enough for the game's once-a-frame sample to see it.
tap() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}
start_game "$game"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
sleep 1
tap Return
# Down held drops the pieces one on another in the middle columns until the stack tops out.
xdotool keydown Down
sleep 16
xdotool keyup Down
still_running
tap Return  # leaves the game-over screen
sleep 0.5
tap Return  # the next game
sleep 1.5
close_and_expect_clean_exit

mapfile -t kept < <(ls "$folder")
[ "${#kept[@]}" -eq 2 ] || fail "not two kept games in $folder: ${kept[*]:-none}: $(grep -h "^# result" "$folder"/*)"
grep -q '^# result over ' "$folder/${kept[0]}" || fail "the first game did not end in a game over"
grep -q '^# result open ' "$folder/${kept[1]}" || fail "the second game is not the one cut off"
for name in "${kept[@]}"; do
  file=$folder/$name
  frames=$(sed -n 's/^frames //p' "$file")
  sed -n 's/^# state //p' "$file" >"$work/game_state.json"
  "$runner" "$file" >"$work/runner.jsonl" 2>"$work/runner.err" ||
    fail "garubondo-scenario failed on $name: $(cat "$work/runner.err")"
  grep "^{\"frame\":$frames,\"state\"" "$work/runner.jsonl" >"$work/runner_state.json"
  "$state_diff" "$work/game_state.json" "$work/runner_state.json" >"$work/diff.txt" ||
    fail "the runner's last frame of $name differs from the game's: $(head -n 20 "$work/diff.txt")"
done

game_data=$work/none start_game "$game" --no-settings
sleep 1
tap Return
sleep 1
close_and_expect_clean_exit
[ ! -e "$work/none" ] || fail "--no-settings kept a game"
# A newest game of other rules: said in words, left alone, and the game plays.
printf 'rules 9\nframes 5\n' >"$folder/game-29991231-235959.txt"
start_game "$game"
sleep 1
import -window "$win" "$work/notice.png"
close_and_expect_clean_exit
[ "$(cat "$folder/game-29991231-235959.txt")" = "$(printf 'rules 9\nframes 5')" ] ||
  fail "the file of other rules was changed"
[ "$(grep -c 'no longer plays\|cannot be played again' "$work/out.log")" -eq 1 ] ||
  fail "the file of other rules was not said once: $(cat "$work/out.log")"

# No folder can be made where the games go: the game plays and says so.
echo "a file" >"$work/blocked"
game_data=$work/blocked start_game "$game"
focus_game() { xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"; }
focus_game
sleep 1
tap Return
sleep 1.5
still_running
import -window "$win" "$work/not_kept.png"
close_and_expect_clean_exit
grep -q "games will not be kept" "$work/out.log" || fail "not said that games will not be kept"
[ "${KEEP_SHOTS:-}" ] && cp "$work/notice.png" "$work/not_kept.png" "$KEEP_SHOTS/"
echo "kept games passed: ${kept[*]}"
