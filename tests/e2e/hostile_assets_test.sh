#!/usr/bin/env bash
# The real game beside broken picture and sound folders: files missing, empty, cut short, full
# of random bytes, lying about their size or format, a folder or a named pipe in place of a
# file, or no folders at all. On a virtual display: with the title and the playing background
# intact the game shows both, and with nothing usable it still shows the playfield's frame; each
# time it starts, takes Enter, plays, and ends with status 0 when the window is closed.
# Usage: hostile_assets_test.sh PATH/TO/garubondo ASSET_DIR HOSTILE_FIXTURE_DIR
game=$1
assets=$2
fixtures=$3
source "$(dirname "$0")/../../tools/lib/display-session.sh"
# With the down arrow held, enough for a few pieces to land among the broken pictures and sounds.
play_seconds=3
# Sizes of the made-up contents: the bytes kept of a cut file, the random bytes.
header_bytes=64
noise_bytes=4096

# A copy of the game with its own asset folders, to be broken.
fresh_copy() {
  rm -rf "$1"
  mkdir -p "$1"
  cp "$game" "$1/garubondo"
  cp -r "$assets/画像" "$assets/サウンド" "$1/"
}

# break_file HOW PATH [FIXTURE]
break_file() {
  local how=$1 path=$2
  case $how in
    missing) rm -f "$path" ;;
    empty) : >"$path" ;;
    truncated) head -c "$(($(stat -c %s "$path") / 2))" "$path" >"$path.cut" && mv "$path.cut" "$path" ;;
    noise) head -c "$noise_bytes" /dev/urandom >"$path" ;;
    # Its own first bytes, so the loader takes it for what it claims to be, then noise.
    noisy_tail) { head -c "$header_bytes" "$path"; head -c "$noise_bytes" /dev/urandom; } >"$path.cut" &&
      mv "$path.cut" "$path" ;;
    fixture) cp "$fixtures/$3" "$path" ;;
    folder) rm -f "$path" && mkdir "$path" ;;
    pipe) rm -f "$path" && mkfifo "$path" ;;
    *) fail "unknown way to break a file: $how" ;;
  esac
}

# play_through DIR TITLE_CHECK PLAYING_CHECK PLAYED_CHECK: starts the game of DIR, takes
# Enter, turns and drops pieces, and closes it with status 0, checking each screen on the way;
# its games kept apart, so that none asks to go on with the last one's.
play_through() {
  local dir=$1 title_check=$2 playing_check=$3 played_check=$4
  game_data=$dir-data start_game "$dir/garubondo"
  eventually "$dir-title.png" "$title_check" || fail "$dir: the title screen is not as expected"
  hold_key Return
  eventually "$dir-play.png" "$playing_check" || fail "$dir: no playing screen after Enter"
  hold_key Up
  hold_key Down "$play_seconds"
  still_running
  eventually "$dir-played.png" "$played_check" || fail "$dir: the play is not as expected"
  close_and_expect_clean_exit
}

start_display

# 1. Damaged here and there; the title, the playing background and the yellow cell are intact.
some="$work/some_broken"
fresh_copy "$some"
while read -r how file fixture; do
  break_file "$how" "$some/$file" "$fixture"
done <<'EOF'
missing   画像/aka.bmp
missing   サウンド/t_se_clear.wav
empty     画像/mu.png
empty     サウンド/se_zorvanti_retro02.mp3
truncated 画像/orenji.bmp
truncated 画像/数字.bmp
truncated サウンド/bgm_zorvanti_xmax01.mp3
truncated サウンド/p_se_item_throw.wav
fixture   画像/1up.png                          png_claims_100000_square.png
fixture   画像/kiirosmall.bmp                   bmp_claims_100000_square.bmp
fixture   画像/image02.jpg                      jpeg_with_png_inside.jpg
fixture   画像/error.png                        jpeg_claims_65500_square.jpg
fixture   画像/がめおべら.bmp                   png_named_jpg.jpg
fixture   サウンド/se_zorvanti_system49.wav     wav_data_longer_than_file.wav
fixture   サウンド/dekiru.wav                   wav_riff_longer_than_file.wav
fixture   サウンド/se_zorvanti_onepoint30.mp3   mp3_random_after_sync.mp3
noise     サウンド/bgm_zorvanti_xmax02.mp3
noisy_tail サウンド/se_zorvanti_onepoint04.mp3
folder    画像/mizu.bmp
pipe      画像/murasaki.bmp
EOF
# The first piece, a yellow O, has landed on the floor of the middle columns.
o_landed() { bright "$(pixel "$1" 120 420)"; }
play_through "$some" title_shown playing_shown o_landed

# 2. Nothing usable: every file broken, one way after another.
none="$work/none_usable"
fresh_copy "$none"
ways=(missing empty truncated noise noisy_tail)
i=0
while IFS= read -r -d '' file; do
  break_file "${ways[i % ${#ways[@]}]}" "$file"
  i=$((i + 1))
done < <(find "$none/画像" "$none/サウンド" -type f -print0 | sort -z)
# No picture: the title is black, and the playing screen shows just the well's frame lines.
title_black() { [ "$(pixel "$1" 320 240)" = "0,0,0" ]; }
frame_shown() { bright "$(pixel "$1" 30 200)"; }
play_through "$none" title_black frame_shown frame_shown

# 3. No asset folders at all: the program alone.
alone="$work/program_alone"
mkdir -p "$alone"
cp "$game" "$alone/garubondo"
play_through "$alone" title_black frame_shown frame_shown

echo "hostile assets test passed"
