#!/usr/bin/env bash
# The options answer before any window exists: run here without a display, where opening one
# would fail with status 1.
set -uo pipefail
game=$1
check() {  # ARGS EXPECTED_STATUS STREAM PATTERN
  local out err status
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$game" $1 2>/dev/null)
  status=$?
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$game" $1 2>&1 >/dev/null)
  [ "$status" -eq "$2" ] || { echo "FAIL: '$1' exited $status, expected $2"; exit 1; }
  local text=$out; [ "$3" = err ] && text=$err
  grep -q -- "$4" <<<"$text" || { echo "FAIL: '$1' printed no '$4' on std$3: $out / $err"; exit 1; }
}
check --help 0 out "Usage: garubondo"
check --version 0 out "garubondo [0-9]"
check --bogus 2 err "unknown option '--bogus'"
echo "options test passed"
