#!/usr/bin/env bash
# Notices in the real window, in both languages: where the settings folder cannot be made (a
# file stands in its place) the title shows "Settings will not be kept" at its foot, as stderr
# says; Enter still starts the game under it; it is gone after its few seconds; and the
# recording of that game is the runner's, notice or not. A settings file with a line the game
# does not understand says so the same way. A folder that goes away while the game runs says so
# at the first change, over the settings screen, and goes after its time while the screen stays.
# Usage: notices_test.sh GAME RUNNER STATE_DIFF [FOLDER to keep the screenshots in]
game=$1 runner=$2 state_diff=$3 keep=${4:-}
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display

words=520x28+60+440   # the newest notice's words
notice_shown() { [ "$(pixel "$1" 58 450)" = "48,14,18" ]; }
notice_gone() { ! notice_shown "$1"; }
differing() { compare -metric AE -fuzz 3% -extract "$words" "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

for language in ja en; do
  export game_config=$work/$language-config
  mkdir -p "$game_config"
  echo "not a folder" >"$game_config/garubondo"
  recording=$work/$language.scn
  start_game "$game" --language "$language" --record "$recording"
  eventually "$work/$language-not-kept.png" notice_shown ||
    fail "$language: no notice over the title: $(cat "$work/out.log")"
  grep -q "settings will not be kept" "$work/out.log" ||
    fail "$language: stderr does not say it too: $(cat "$work/out.log")"
  hold_key Return
  eventually "$work/$language-play.png" playing_shown || fail "$language: Enter did not start the game under the notice"
  notice_shown "$work/$language-play.png" || fail "$language: the notice went before its time"
  sleep 5
  window_shot "$work/$language-gone.png"
  notice_gone "$work/$language-gone.png" || fail "$language: the notice still shows after 5 s"
  close_and_expect_clean_exit
  runner_agrees "$recording" "$runner" "$state_diff"
done
apart=$(differing "$work/ja-not-kept.png" "$work/en-not-kept.png")
[ "$apart" -gt 500 ] || fail "the notice's words are the same in both languages ($apart pixels apart)"

export game_config=$work/line-config
mkdir -p "$game_config/garubondo"
printf 'music_volume = loud\n' >"$game_config/garubondo/settings.ini"
start_game "$game" --language en
eventually "$work/en-line.png" notice_shown || fail "no notice of the line not understood"
apart=$(differing "$work/en-line.png" "$work/en-not-kept.png")
[ "$apart" -gt 500 ] || fail "the line's notice says that settings will not be kept"
close_and_expect_clean_exit

export game_config=$work/later-config
mkdir -p "$game_config"
start_game "$game" --language ja
eventually "$work/ja-title.png" title_shown || fail "no title"
notice_gone "$work/ja-title.png" || fail "a notice with nothing wrong"
echo "not a folder" >"$game_config/garubondo"
hold_key Escape
sleep 0.3
xdotool key --delay 60 Down Down Down Down Down Down Down Down Left
eventually "$work/ja-settings-not-kept.png" notice_shown ||
  fail "no notice over the settings screen when the change cannot be kept: $(cat "$work/out.log")"
[ "$(pixel "$work/ja-settings-not-kept.png" 578 240)" = "10,16,48" ] ||
  fail "the settings screen is not under the notice"
apart=$(differing "$work/ja-settings-not-kept.png" "$work/ja-not-kept.png")
[ "$apart" -lt 100 ] || fail "the notice over the settings screen is not \"settings will not be kept\" ($apart pixels off)"
sleep 5.5
window_shot "$work/ja-settings-later.png"
notice_gone "$work/ja-settings-later.png" || fail "the notice stays over the settings screen"
[ "$(pixel "$work/ja-settings-later.png" 578 240)" = "10,16,48" ] || fail "the settings screen closed"
close_and_expect_clean_exit
[ -z "$keep" ] || cp "$work"/*.png "$keep"/
echo "notices test passed"
