#!/usr/bin/env bash
# The Windows game under Wine on a virtual display, as a player meets it: started from the
# unpacked zip in a folder with a Japanese name. The title is the runner's frame 1 in the picture
# set that Wine's display language picks (English for en-US, the language of a plain locale),
# pixel for pixel inside the border Wine clips; a game recorded with --record, where Enter starts
# the game and a short Left moves the piece to the left, is run by the Linux runner to the very
# state the Windows game recorded; a game recorded by the Linux game replays in the Windows game
# to the runner's last picture (under the replay's screen); full screen and back (F11 twice) and a resize keep the board on
# every renderer; Alt+F4 ends the game with status 0 every time.
# Usage: game_test.sh WINDOWS_FOLDER LINUX_GAME LINUX_RUNNER STATE_DIFF
# Environment: WINEPREFIX, a prefix made ready (tools/check-windows.sh makes one per run).
folder=$1 linux_game=$2 runner=$3 state_diff=$4
source "$(dirname "$0")/../../tools/lib/display-session.sh" || exit 1
start_display
cd "$folder" || fail "no folder $folder"
# Wine's desktop process, started without a display by wineboot and the runner's tests, would
# serve the game's window too while it runs (and fail it): it ends a few seconds after its last
# program, and the next one started here starts it again with the display.
for _ in $(seq 60); do
  pgrep -f 'explorer.exe /desktop' >/dev/null || break
  sleep 0.5
done

activate() { xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"; }
# press KEY SECONDS: held that long. Wine reads the keyboard from X events a moment late, so a
# press is held for at least a few frames.
press() { activate; xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.2; }
# Alt+F4, as a player closes a Windows program; the game must end with status 0.
alt_f4_and_expect_clean_exit() {
  activate
  xdotool key alt+F4
  wait_exit
  local status=$?
  [ "$status" -eq 0 ] || fail "exit status $status after Alt+F4: $(cat "$work/out.log")"
}
# The game's picture: Wine draws it in a 640x480 child of its top window. Without a window
# manager the top window clips that child by a pixel on every side, so the child is captured
# (game coordinates stay as they are) and pictures are compared inside that border.
window_shot() {
  local child
  child=$(xwininfo -children -id "$win" | sed -n 's/^ *\(0x[0-9a-f]*\) .* 640x480+.*/\1/p' | head -n1)
  import -window "${child:-$win}" "$work/raw.png" 2>/dev/null || fail "screenshot failed"
  convert "$work/raw.png" -crop 640x480+0+0 +repage "$1"
}
inside_border='[638x478+1+1]'
differing_pixels() { compare -metric AE "$1$inside_border" "$2$inside_border" null: 2>&1; }
same_as() { [ "$(differing_pixels "$1" "$2")" = 0 ]; }
# A replay's picture is compared under the replay's screen, which covers the top row and the
# bottom 48 rows of the game's frame.
under_replay_screen='[638x406+1+25]'
differing_replay_pixels() { compare -metric AE "$1$under_replay_screen" "$2$under_replay_screen" null: 2>&1; }
same_replay_as() { [ "$(differing_replay_pixels "$1" "$2")" = 0 ]; }
# The picture set the game shows: that of Wine's display language, which Wine takes from the
# locale it runs in (a plain or missing locale is en-US).
display_language=$(wine reg query 'HKCU\Control Panel\International' /v LocaleName 2>/dev/null |
  sed -n 's/.*REG_SZ[[:space:]]*\([A-Za-z-]*\).*/\1/p')
[ -n "$display_language" ] || fail "Wine names no display language"
case $display_language in ja*) language=ja ;; *) language=en ;; esac
echo "Wine's display language: $display_language, so the $language pictures"
runner_shot() {  # runner_shot SCENARIO FRAME OUT.png: the Linux runner's picture of that frame
  { cat "$1"; echo "shot $2 runner.png"; } >"$work/shot.scn"
  (cd "$work" && "$runner" --language "$language" shot.scn >/dev/null) ||
    fail "the runner could not run $1"
  mv "$work/runner.png" "$3"
}

# The title, as the runner draws frame 1.
printf 'frames 1\n' >"$work/title.scn"
runner_shot "$work/title.scn" 1 "$work/title-runner.png"
start_game wine garubondo.exe --record "$work/windows.scn"
title_is_runners() { same_as "$1" "$work/title-runner.png"; }
eventually "$work/title.png" title_is_runners ||
  fail "the title differs from the runner's frame 1 in the $language pictures in" \
    "$(differing_pixels "$work/title.png" "$work/title-runner.png") pixels"

# Enter starts a game; a short Left moves the piece one column.
press Return 0.3
eventually "$work/playing.png" playing_shown || fail "Enter did not start a game"
press Left 0.1
sleep 0.5
alt_f4_and_expect_clean_exit
left=$(sed -n 's/^hold left \([0-9]*\)\( [0-9]*\)\{0,1\}$/\1\2/p' "$work/windows.scn")
[ "$(wc -w <<<"$left")" -ge 1 ] && [ "$(wc -l <<<"$left")" -eq 1 ] ||
  fail "the recording does not hold Left once: $(grep hold "$work/windows.scn")"
read -r first last <<<"$left"
last=${last:-$first}
# Wine passes a key's release on a moment late, more so on a busy machine: a hold long enough to
# repeat moves the piece further, as the runner then says too.
held=$((last - first + 1))
# The runner's piece, before Left and once it was let go.
{ cat "$work/windows.scn"; echo "dump $((first - 1)) $last"; } >"$work/left.scn"
"$runner" "$work/left.scn" >"$work/left.jsonl" 2>"$work/left.err" ||
  fail "the runner cannot run the Windows recording: $(cat "$work/left.err")"
column_at() { grep "\"frame\":$1," "$work/left.jsonl" | grep -o '"active":\[{[^]]*' | grep -o '"column":-\{0,1\}[0-9]*' | head -n1 | cut -d: -f2; }
before=$(column_at $((first - 1))) after=$(column_at "$last")
[ -n "$before" ] && [ -n "$after" ] && [ "$after" -lt "$before" ] ||
  fail "Left held $held frames moved the piece from column ${before:-?} to ${after:-?}, not to the left"
# The state the Windows game recorded at the end is the runner's last frame.
frames=$(sed -n 's/^frames //p' "$work/windows.scn")
sed -n 's/^# state //p' "$work/windows.scn" >"$work/game_state.json"
"$runner" "$work/windows.scn" | grep "^{\"frame\":$frames,\"state\"" >"$work/runner_state.json" ||
  fail "the runner cannot run the Windows recording to its frame $frames"
"$state_diff" "$work/game_state.json" "$work/runner_state.json" >"$work/diff.txt" ||
  fail "the runner's frame $frames differs from the Windows game's (game / runner):
$(head -n 40 "$work/diff.txt")"

# A game recorded by the Linux game, replayed in the Windows game.
start_game "$linux_game" --record "$work/linux.scn"
activate
for step in "Return 0.3" "Right 0.1" "Up 0.1" "Down 1.2" "Left 0.1"; do press $step; done
close_and_expect_clean_exit
frames=$(sed -n 's/^frames //p' "$work/linux.scn")
runner_shot "$work/linux.scn" "$frames" "$work/linux-last.png"
start_game wine garubondo.exe --replay "$work/linux.scn"
replay_ended() { same_replay_as "$1" "$work/linux-last.png"; }
sleep $((frames / 60))
eventually "$work/replay.png" replay_ended ||
  fail "the Windows replay's last picture differs from the runner's in" \
    "$(differing_replay_pixels "$work/replay.png" "$work/linux-last.png") pixels"
alt_f4_and_expect_clean_exit
cp "$work/replay.png" "${GAME_TEST_SHOT:-/dev/null}"

# Full screen and back (F11 twice) and a resize, in the middle of a game and after it has
# ended, leave the same board on screen, with every renderer SDL may pick on Windows: Direct3D 9
# (its first choice) loses what was drawn into its render targets at each of them.
printf 'frames 360\nhold enter 1\nat 2 rows 16 19 5 except 2\nat 2 set score 356\n' >"$work/reset.scn"
runner_shot "$work/reset.scn" 360 "$work/reset-runner.png"
resize_and_back() {
  xdotool windowsize --sync "$win" 900 600 2>/dev/null || xdotool windowsize "$win" 900 600
  sleep 0.5
  xdotool windowsize --sync "$win" 640 480 2>/dev/null || xdotool windowsize "$win" 640 480
  sleep 0.5
}
full_screen_twice_and_resize() { press F11 0.1; sleep 0.7; press F11 0.1; sleep 0.7; resize_and_back; }
board_kept() { same_replay_as "$1" "$work/reset-runner.png"; }
for renderer in default direct3d direct3d11 opengl software; do
  driver=(env -u SDL_RENDER_DRIVER)
  [ "$renderer" = default ] || driver=(env "SDL_RENDER_DRIVER=$renderer")
  start_game "${driver[@]}" wine garubondo.exe --replay "$work/reset.scn"
  sleep 1
  full_screen_twice_and_resize  # while the game plays
  sleep $((360 / 60))
  eventually "$work/reset-$renderer.png" board_kept ||
    fail "$renderer: after F11 twice and a resize in play the board differs from the runner's in" \
      "$(differing_replay_pixels "$work/reset-$renderer.png" "$work/reset-runner.png") pixels"
  full_screen_twice_and_resize  # after the game's end, when nothing draws the frame again
  eventually "$work/reset-$renderer-end.png" board_kept ||
    fail "$renderer: after F11 twice and a resize at the end the picture differs from the" \
      "runner's in $(differing_replay_pixels "$work/reset-$renderer-end.png" "$work/reset-runner.png") pixels"
  alt_f4_and_expect_clean_exit
  echo "$renderer: the board stays through F11 twice and a resize, in play and after the end"
done
echo "Windows game test passed (recorded $frames frames on Linux, replayed on Windows;" \
  "full screen and resizing on five renderers)"
