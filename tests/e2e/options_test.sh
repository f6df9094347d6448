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
check --help 0 out "--language ja|en"
# Linux's own words on where the languages come from (Windows says its display languages).
check --help 0 out "where the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) is ja"
check --help 0 out "--no-settings"
check --help 0 out "/garubondo/settings.ini"
check "--no-settings --bogus" 2 err "unknown option '--bogus'"
check "--language fr" 2 err "unknown language 'fr': use ja or en"
check --language 2 err "--language needs ja or en"
# A recording or a replay that cannot start says so before any window opens.
check --record 2 err "--record needs a FILE"
check "--record a --replay b" 2 err "cannot be used together"
check "--record /nonexistent/folder/game.scn" 1 err "cannot record to /nonexistent/folder/game.scn: No such file"
check "--replay /nonexistent/game.scn" 2 err "bad replay: cannot read /nonexistent/game.scn"
# A file alone is watched (a double-click, a file dragged onto the program).
check "/nonexistent/game.garubondo" 2 err "bad replay: cannot read /nonexistent/game.garubondo"
check "--record a b" 2 err "cannot be used together"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf 'frames 5\nhold enter 9 3\n' >"$scratch/reversed.scn"
check "--replay $scratch/reversed.scn" 2 err "bad replay: line 2: last frame 3 comes before first frame 9"
echo "options test passed"
