#!/usr/bin/env bash
# Without a display the game says why on one line and exits with status 1.
set -uo pipefail
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$1" 2>&1 >/dev/null)
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status"; exit 1; }
[ "$(printf '%s\n' "$out" | grep -c .)" -eq 1 ] || { echo "FAIL: expected one line, got: $out"; exit 1; }
printf '%s\n' "$out" | grep -qi "window\|display" || { echo "FAIL: message does not name the cause: $out"; exit 1; }
echo "no-display test passed: $out"
