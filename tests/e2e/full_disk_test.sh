#!/usr/bin/env bash
# A full disk, for real: a 64 KiB tmpfs (mounted as root; skipped where mount is not allowed)
# filled up. A settings save fails and leaves the old file whole with no temporary file beside
# it; a game recorded onto it with --record goes on when the disk fills, says where its
# recording ends (on stderr, and in the window), and the file's `frames` and `dump` lines count what it holds: no pick or key
# past them, and the runner plays it to its end. (Every byte of a write in turn: the unit tests,
# with a file size limit.)
# Usage: full_disk_test.sh GAME RUNNER SETTINGS_RACE [FOLDER to keep the screenshots in]
game=$1 runner=$2 race=$3 keep=${4:-}
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display
disk=$work/disk
mkdir "$disk"
if ! mount -t tmpfs -o size=64k garubondo-full "$disk" 2>/dev/null; then
  echo "SKIP: cannot mount a small tmpfs here (needs root and a mount namespace that allows it)"
  exit 77
fi
trap 'umount -l "$disk" 2>/dev/null; cleanup' EXIT
fill() { dd if=/dev/zero of="$disk/filler" bs=4096 2>/dev/null; sync; }

# The settings.
mkdir "$disk/settings"
printf 'speed = 70\n' >"$disk/settings/settings.ini"
fill
out=$("$race" 1 "$disk/settings" 2>&1) && fail "a save onto a full disk said it went through: $out"
[ "$(cat "$disk/settings/settings.ini")" = "speed = 70" ] || fail "the old settings file changed"
[ "$(ls -A "$disk/settings")" = "settings.ini" ] || fail "left beside the settings: $(ls -A "$disk/settings")"
rm -f "$disk/filler"

# A recording: the disk fills once the game has started; keys pressed fast make it grow until
# a write fails, which the window says too (a notice at its foot, as tests/e2e/notices_test.sh
# finds one).
notice_shown() { [ "$(pixel "$1" 58 450)" = "48,14,18" ]; }
start_game "$game" --language en --record "$disk/game.scn"
fill
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
window_shot "$work/before.png"
notice_shown "$work/before.png" && fail "a notice before anything went wrong"
for _ in $(seq 20); do
  grep -q "cannot be written any further" "$work/out.log" && break
  xdotool key --delay 25 $(printf 'Left Right %.0s' $(seq 10))
done
eventually "$work/cut-short.png" notice_shown || fail "the window does not say the recording was cut short"
[ -z "$keep" ] || cp "$work/before.png" "$work/cut-short.png" "$keep/"
close_and_expect_clean_exit
said=$(grep "cannot be written any further" "$work/out.log") ||
  fail "the game did not say the recording stopped: $(cat "$work/out.log")"
[[ "$said" == *"No space left on device"* ]] || fail "no reason given: $said"
claimed=$(sed -n 's/^frames //p' "$disk/game.scn")
[[ "$said" == *"it ends at frame $claimed" ]] || fail "said '$said' but the file claims $claimed frames"
[ "$(sed -n 's/^dump //p' "$disk/game.scn")" = "$claimed" ] || fail "the dump line does not match"
[ "$(tail -n2 "$disk/game.scn" | head -n1)" = "dump $claimed" ] &&
  tail -n1 "$disk/game.scn" | grep -q '^check [0-9a-f]\{8\}' ||
  fail "the file does not end at its dump line and its check"
held=$(awk '/^random .*# frame / {f = $NF} /^hold / {l = $NF; if (l - 1 > f) f = l - 1} END {print f + 0}' \
  "$disk/game.scn")
[ "$held" -le "$claimed" ] || fail "the file holds frame $held but claims $claimed"
grep -c '^hold ' "$disk/game.scn" | awk '$1 < 20 {exit 1}' || fail "too few keys recorded to fill the disk"
last=$("$runner" "$disk/game.scn" | tail -n1) || fail "the runner could not play the recording"
[ "$last" = "{\"frames\":$claimed}" ] || fail "the runner ended with $last"
echo "full disk test passed: settings kept whole; the recording claims $claimed frames and holds $held"
