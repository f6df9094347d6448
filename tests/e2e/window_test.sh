#!/usr/bin/env bash
# The real game in a real window on a virtual display: caption, 640x480 client area, Enter
# starts a game, the picture keeps 4:3 when the window is resized, and closing the window
# (or SIGTERM) ends the program with status 0.
# Usage: window_test.sh PATH/TO/garubondo
set -uo pipefail
game=$1
work=$(mktemp -d)
display=":$((100 + RANDOM % 400))"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
openbox >"$work/wm.log" 2>&1 &
pids+=($!)
sleep 0.5

# Pixel colour at (x, y) of a screenshot, as "r,g,b".
pixel() { convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)],%[fx:int(255*u.p{$2,$3}.g)],%[fx:int(255*u.p{$2,$3}.b)]" info:; }
bright() { local IFS=,; set -- $1; [ $(($1 + $2 + $3)) -gt 30 ]; }
window_shot() { import -window "$win" "$1" 2>/dev/null || fail "screenshot failed"; }
# Retries a check on fresh screenshots for up to 10 seconds: start-up and redraws take a moment.
eventually() {
  local shot=$1; shift
  for _ in $(seq 40); do
    window_shot "$shot"
    "$@" && return 0
    sleep 0.25
  done
  return 1
}
title_shown() { bright "$(pixel "$work/title.png" 320 240)"; }
playing_shown() {
  [ "$(pixel "$work/play.png" 100 300)" = "0,0,0" ] &&
    { bright "$(pixel "$work/play.png" 600 460)" || bright "$(pixel "$work/play.png" 400 40)"; }
}
wide_shown() {
  [ "$(identify -format "%wx%h" "$work/wide.png")" = "1000x500" ] || return 1
  # 500 high means a 667-wide picture from x 167 to 833, with black bars beside it.
  for x in 5 150 850 995; do [ "$(pixel "$work/wide.png" "$x" 250)" = "0,0,0" ] || return 1; done
  bright "$(pixel "$work/wide.png" 820 490)" || bright "$(pixel "$work/wide.png" 180 10)"
}

start_game() {
  SDL_AUDIODRIVER=dummy "$game" >"$work/out.log" 2>&1 &
  game_pid=$!
  pids+=($game_pid)
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name "ver1.2" 2>/dev/null | head -n1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no game window appeared: $(cat "$work/out.log")"
}

wait_exit() {
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 5 seconds"
  wait "$game_pid"
}

start_game
name=$(xdotool getwindowname "$win")
[ "$name" = "ガルボンドだってさ　ver1.2" ] || fail "caption is '$name'"
geometry=$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
[ "$geometry" = "640x480" ] || fail "client area is $geometry"

eventually "$work/title.png" title_shown || fail "the title picture is not shown"

xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
# Held for a few frames: the game samples the keyboard once a frame, so a tap shorter than a
# frame can pass unseen.
xdotool keydown Return
sleep 0.2
xdotool keyup Return
# The playing screen: the well is black, the background beside it is not.
eventually "$work/play.png" playing_shown || fail "no playing screen after Enter"

# A wide window: the picture is 4:3, centred, with black bars left and right.
xdotool windowsize --sync "$win" 1000 500 2>/dev/null || xdotool windowsize "$win" 1000 500
eventually "$work/wide.png" wide_shown ||
  fail "the resized window does not show a centred 4:3 picture with black bars"

wmctrl -i -c "$win" || fail "could not ask the window to close"
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after closing the window"

# SIGTERM ends the program cleanly too.
start_game
kill -TERM "$game_pid"
wait_exit
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM"

echo "window test passed"
