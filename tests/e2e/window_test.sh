#!/usr/bin/env bash
# The real game in a real window on a virtual display: caption, 640x480 client area, Enter
# starts a game, the picture keeps 4:3 when the window is resized, and closing the window
# (or SIGTERM) ends the program with status 0.
# Usage: window_test.sh PATH/TO/garubondo
game=$1
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display

wide_shown() {
  [ "$(identify -format "%wx%h" "$1")" = "1000x500" ] || return 1
  # 500 high means a 667-wide picture from x 167 to 833, with black bars beside it.
  for x in 5 150 850 995; do [ "$(pixel "$1" "$x" 250)" = "0,0,0" ] || return 1; done
  bright "$(pixel "$1" 820 490)" || bright "$(pixel "$1" 180 10)"
}

start_game "$game"
name=$(xdotool getwindowname "$win")
# The game's own caption, in English followed by the name in Latin letters (window_language_test).
[[ "$name" == "ガルボンドだってさ　ver1.2"* ]] || fail "caption is '$name'"
geometry=$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = "640x480" ] || fail "client area is $geometry"

eventually "$work/title.png" title_shown || fail "the title picture is not shown"

hold_key Return
# The playing screen: the well is black, the background beside it is not.
eventually "$work/play.png" playing_shown || fail "no playing screen after Enter"

# A wide window: the picture is 4:3, centred, with black bars left and right.
xdotool windowsize --sync "$win" 1000 500 2>/dev/null || xdotool windowsize "$win" 1000 500
eventually "$work/wide.png" wide_shown ||
  fail "the resized window does not show a centred 4:3 picture with black bars"

close_and_expect_clean_exit

# SIGTERM ends the program cleanly too.
start_game "$game"
kill -TERM "$game_pid"
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"

echo "window test passed"
