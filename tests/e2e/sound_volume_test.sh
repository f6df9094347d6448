#!/usr/bin/env bash
# The player's volumes in the real window's sound. SDL's "disk" driver stands in for the sound
# card and keeps every sample the mixer hands it (16-bit stereo), in real time. At the default
# volumes the title's tune is heard; with the music and the voice at 0 the title is silent while
# the effects of play (a piece landing) still sound.
# Usage: sound_volume_test.sh GAME
game=$1
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display

# The loudest sample of the raw sound from byte FROM to byte TO (the end if not given).
peak() {
  python3 - "$@" <<'PY'
import array, sys
data = open(sys.argv[1], "rb").read()
start = int(sys.argv[2]) & ~1
end = int(sys.argv[3]) & ~1 if len(sys.argv) > 3 else len(data) & ~1
samples = array.array("h", data[start:end])
if sys.byteorder == "big":
    samples.byteswap()
print(max((abs(s) for s in samples), default=0))
PY
}
size() { stat -c %s "$1"; }
# Plays the title for two seconds, then, with PLAY, Enter and a few dropped pieces; the byte at
# which play began goes to $title_end.
play_sound() {
  export SDL_DISKAUDIOFILE=$1
  game_audio=disk start_game "$game"
  eventually "$work/title.png" title_shown || fail "no title"
  sleep 2
  title_end=$(size "$1")
  if [ "${2:-}" = play ]; then
    hold_key Return
    eventually "$work/play.png" playing_shown || fail "no playing screen after Enter"
    hold_key Down 4
  fi
  close_and_expect_clean_exit
  [ "$(size "$1")" -gt 100000 ] || fail "the disk driver kept no sound: $(size "$1") bytes"
}

mkdir -p "$work/config/garubondo"
play_sound "$work/defaults.raw"
loud=$(peak "$work/defaults.raw" 0 "$title_end")
echo "title at the default volumes: peak $loud"
[ "$loud" -gt 1000 ] || fail "the title's tune is not heard at the default volumes (peak $loud)"

printf 'music_volume = 0\nvoice_volume = 0\n' >"$work/config/garubondo/settings.ini"
play_sound "$work/quiet.raw" play
title=$(peak "$work/quiet.raw" 0 "$title_end")
effects=$(peak "$work/quiet.raw" "$title_end")
echo "music and voice at 0: title peak $title, play peak $effects"
[ "$title" -eq 0 ] || fail "the music sounds at volume 0 (peak $title)"
[ "$effects" -gt 1000 ] || fail "the effects were silenced with the music (peak $effects)"
echo "sound volume test passed"
