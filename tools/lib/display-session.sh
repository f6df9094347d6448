# Sourced by the end-to-end tests of the real window and by tools/bench.sh: a scratch folder,
# a virtual display with a window manager, the game started on it, screenshots and their
# pixels, a held key, the wait for the game to end, and the runner checked against a recording.
# Everything started here is stopped when the test exits.
set -uo pipefail
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  # Gone before the next test starts: an X server still shutting down can take a display away
  # from the next test's server.
  for p in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Starts an X server and sets DISPLAY; false if it did not come up or died at once.
launch_xvfb() {
  # Xvfb picks a free display number itself and writes it to the pipe: several tests (and
  # several checkouts) can run at once without taking each other's display.
  rm -f "$work/display"
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  local server=$!
  pids+=($server)
  local number
  read -r -t 10 number <"$work/display" || return 1
  export DISPLAY=":$number"
  xdpyinfo >/dev/null 2>&1 && kill -0 "$server" 2>/dev/null
}

start_display() {
  # Tried again: in a long run of window tests a server now and then came up and was gone at
  # once.
  local attempt
  for attempt in 1 2 3; do
    launch_xvfb && break
    [ "$attempt" -lt 3 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    sleep 1
  done
  openbox >"$work/wm.log" 2>&1 &
  pids+=($!)
  sleep 0.5
}

# Pixel colour at (x, y) of a screenshot, as "r,g,b".
pixel() { convert "$1" -format "%[fx:int(255*u.p{$2,$3}.r)],%[fx:int(255*u.p{$2,$3}.g)],%[fx:int(255*u.p{$2,$3}.b)]" info:; }
bright() { local IFS=,; set -- $1; [ $(($1 + $2 + $3)) -gt 30 ]; }
window_shot() { import -window "$win" "$1" 2>/dev/null || fail "screenshot failed"; }
# eventually SHOT CHECK: retries CHECK SHOT on fresh screenshots for up to 10 seconds, as
# start-up and redraws take a moment.
eventually() {
  for _ in $(seq 40); do
    window_shot "$1"
    "$2" "$1" && return 0
    sleep 0.25
  done
  return 1
}

# Checks of a screenshot. The title picture fills the middle of the screen.
title_shown() { bright "$(pixel "$1" 320 240)"; }
# The playing screen: the well is black, the background beside it is not.
playing_shown() {
  [ "$(pixel "$1" 100 300)" = "0,0,0" ] && { bright "$(pixel "$1" 600 460)" || bright "$(pixel "$1" 400 40)"; }
}

# What the display holds, for a failure's message: each visible window's id, process and name,
# and the window that has the focus.
display_seen() {
  local w
  echo "windows on $DISPLAY:"
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    echo "  $w pid $(xdotool getwindowpid "$w" 2>/dev/null || echo '?') \"$(xdotool getwindowname "$w" 2>/dev/null)\""
  done
  echo "focus: $(xdotool getwindowfocus 2>/dev/null || echo none)"
}

# start_game PROGRAM [OPTION...]: runs it with silent audio (or through the SDL audio driver
# named in $game_audio), its settings and its kept games in the scratch folder (or in the
# folders named in $game_config and $game_data) rather than the player's own; sets game_pid and
# win: the window of this very process (a window an earlier game of the test left behind,
# closing, is never taken).
start_game() {
  SDL_AUDIODRIVER=${game_audio:-dummy} XDG_CONFIG_HOME=${game_config:-$work/config} \
    XDG_DATA_HOME=${game_data:-$work/data} \
    "$@" >"$work/out.log" 2>&1 &
  game_pid=$!
  pids+=($game_pid)
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$game_pid" --name "ver1.2" 2>/dev/null | head -n1)
    [ -n "$win" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window of the game (pid $game_pid) appeared: $(cat "$work/out.log"); $(display_seen)"
}

# Gives the game's window the keyboard focus, and waits until it has it: a bounded wait (an
# activation the window manager never grants would otherwise hang the test until its time-out),
# then a plain focus as a fallback. Fails naming the display's windows if the window is gone.
focus_game() {
  xdotool getwindowname "$win" >/dev/null 2>&1 ||
    fail "the game's window $win is gone: $(cat "$work/out.log"); $(display_seen)"
  timeout 5 xdotool windowactivate --sync "$win" >/dev/null 2>&1 && return
  xdotool windowfocus --sync "$win" >/dev/null 2>&1 ||
    fail "the game's window $win would not take the focus; $(display_seen)"
}

# hold_key KEY [SECONDS]: held for a few frames at least: the game samples the keyboard once a
# frame, so a tap shorter than a frame can pass unseen.
hold_key() {
  focus_game
  xdotool keydown "$1"
  sleep "${2:-0.2}"
  xdotool keyup "$1"
}

still_running() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself: $(cat "$work/out.log")"; }

# Waits for the game to end and returns its exit status.
wait_exit() {
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end within 5 seconds"
  wait "$game_pid"
}

# Closes the window as its close button would and expects exit status 0.
close_and_expect_clean_exit() {
  wmctrl -i -c "$win" || fail "could not ask the window to close"
  wait_exit
  local status=$?
  [ "$status" -eq 0 ] || fail "exit status $status after closing the window: $(cat "$work/out.log")"
}

# runner_agrees RECORDING RUNNER STATE_DIFF: the runner plays a recording the game wrote
# (--record) and must reach the state the game recorded at its last frame, field for field.
runner_agrees() {
  local recording=$1 runner=$2 state_diff=$3 frames
  frames=$(sed -n 's/^frames //p' "$recording")
  sed -n 's/^# state //p' "$recording" >"$work/game_state.json"
  "$runner" "$recording" >"$work/runner.jsonl" 2>"$work/runner.err" ||
    fail "garubondo-scenario failed on the recording: $(cat "$work/runner.err")"
  grep "^{\"frame\":$frames,\"state\"" "$work/runner.jsonl" >"$work/runner_state.json"
  "$state_diff" "$work/game_state.json" "$work/runner_state.json" >"$work/diff.txt" ||
    fail "the runner's last frame differs from the game's: $(head -n 20 "$work/diff.txt")"
}
