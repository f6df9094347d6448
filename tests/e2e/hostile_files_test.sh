#!/usr/bin/env bash
# Files that are not what they seem, at every path the programs read or write, with no display:
# each is refused at once in words (nothing waits on a FIFO) and left as it was, a link's target
# too. --record never replaces a file, even where no window can open; --replay and the runner
# refuse a FIFO, a folder and a device, and the runner's screenshots a FIFO or a link; settings
# files planted as a FIFO, a link or a folder
# give the defaults and a line; the runner exits 3 when its output cannot be written
# (/dev/full) or passes its limit.
# Usage: hostile_files_test.sh GAME RUNNER
set -uo pipefail
game=$(realpath "$1") runner=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cd "$work" || exit 1
printf 'kept\n' >target
printf 'frames 1330\n' >old.scn
mkfifo fifo
ln -s target link
mkdir folder
no_display() { env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  XDG_CONFIG_HOME="$work/config" timeout 10 "$@"; }

# expect STATUS TEXT COMMAND...: COMMAND ends at once with STATUS, its standard error holding TEXT.
expect() {
  local status=$1 text=$2
  shift 2
  local got
  "$@" >"$work/out" 2>"$work/err"
  got=$?
  if [ "$got" -ne "$status" ] || { [ -n "$text" ] && ! grep -qF -- "$text" "$work/err"; }; then
    fail "$*: status $got (want $status), said '$(cat "$work/err")' (want '$text')"
  fi
}

there="it is there already, and a recording never replaces a file: name a new one"
for path in old.scn link fifo folder /dev/null; do
  expect 1 "cannot record to $path: $there" no_display "$game" --record "$path"
done
[ "$(cat old.scn)" = "frames 1330" ] || fail "--record changed the recording there"
[ "$(cat target)" = kept ] || fail "--record wrote through the link"
[ -p fifo ] && [ -L link ] && [ -d folder ] || fail "--record replaced what was there"

for path in fifo folder /dev/zero; do
  expect 2 "bad replay: cannot read $path: " no_display "$game" --replay "$path"
  expect 2 "bad scenario: cannot read $path: " timeout 10 "$runner" "$path"
done
expect 2 "not a regular file (a FIFO or a device)" timeout 10 "$runner" fifo
expect 2 "a folder, not a file" timeout 10 "$runner" folder
# A link the player names is the file it leads to.
printf 'frames 2\n' >two.scn
ln -s two.scn two-link.scn
expect 0 "" timeout 10 "$runner" two-link.scn

# A screenshot onto a FIFO or a link: refused at once, left as it was, the run goes on.
mkfifo shot-fifo.png
ln -s target shot-link.png
printf 'frames 2\nshot 1 shot-fifo.png\nshot 2 shot-link.png\n' >shots.scn
expect 0 "could not write the screenshot shot-fifo.png" timeout 10 "$runner" shots.scn
grep -qF "could not write the screenshot shot-link.png" err || fail "the shot through a link was written"
[ -p shot-fifo.png ] && [ -L shot-link.png ] && [ "$(cat target)" = kept ] ||
  fail "a screenshot replaced what was at its path"

# Settings files that are not files: the defaults, a line naming the file, nothing changed.
settings=$work/config/garubondo
mkdir -p "$settings"
for kind in fifo link folder; do
  rm -rf "${settings:?}/settings.ini"
  case $kind in
    fifo) mkfifo "$settings/settings.ini"; words="not a regular file (a FIFO or a device)" ;;
    link) ln -s "$work/target" "$settings/settings.ini"; words="a link, not a file" ;;
    folder) mkdir "$settings/settings.ini"; words="a folder, not a file" ;;
  esac
  # Temporary names of the old kind planted beside it change nothing either.
  rm -rf "$settings/settings.ini.new"; mkfifo "$settings/settings.ini.new"
  before=$(stat -c '%n %F %s %Y %i' "$settings"/* "$settings"/.[!.]* 2>/dev/null)
  expect 1 "$settings/settings.ini: $words; the default settings are used" no_display "$game"
  [ "$(stat -c '%n %F %s %Y %i' "$settings"/* "$settings"/.[!.]* 2>/dev/null)" = "$before" ] ||
    fail "$kind: the settings folder changed: $(ls -la "$settings")"
done
[ "$(cat target)" = kept ] || fail "a settings link's target changed"

# The runner's output.
expect 3 "the output cannot be written: No space left on device" sh -c "\"$runner\" two.scn >/dev/full"
printf 'frames 2147483646\ndump all\n' >endless.scn
expect 3 "the output passed its limit of 67108864 bytes at frame" timeout 60 "$runner" endless.scn

[ "$failures" -eq 0 ] || exit 1
echo "hostile files test passed"
