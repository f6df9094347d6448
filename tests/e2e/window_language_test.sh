#!/usr/bin/env bash
# The real window follows the locale: under LANG=en_US.UTF-8 the title's key panel and the
# playing screen's banner are the English pictures, under LANG=ja_JP.UTF-8 the Japanese ones.
# English picked on the settings screen shows at once. Each window is compared with the scenario
# runner's screenshot of the same frame in both languages: it must match its own language's and
# differ from the other's.
# Usage: window_language_test.sh PATH/TO/garubondo PATH/TO/garubondo-scenario
game=$1
runner=$2
source "$(dirname "$0")/../../tools/lib/display-session.sh" || exit 1
start_display

key_panel=380x96+130+288   # the title's key panel
banner=360x80+260+210      # the event banner beside the well

# Pixels that differ by more than a few levels within the region REGION of two pictures.
differing() { compare -metric AE -fuzz 3% -extract "$3" "$1" "$2" null: 2>&1 | cut -d' ' -f1; }

# matches OWN OTHER SHOT REGION WHAT: SHOT is (nearly) OWN's and far from OTHER's.
matches() {
  local own other
  own=$(differing "$1" "$3" "$4")
  other=$(differing "$2" "$3" "$4")
  echo "$5: $own pixels off its language's screenshot, $other off the other's"
  [ "$own" -lt 200 ] && [ "$other" -gt 2000 ]
}

cd "$work"
printf 'frames 1\nshot 1 title.png\n' >title.scn
printf 'frames 2\nhold enter 1\nshot 2 play.png\n' >play.scn
for language in en ja; do
  mkdir "$language"
  (cd "$language" && "$runner" --language "$language" ../title.scn >/dev/null &&
    "$runner" --language "$language" ../play.scn >/dev/null) || fail "the runner could not render $language"
done

for locale in en_US.UTF-8 ja_JP.UTF-8; do
  own=${locale%%_*}
  other=$([ "$own" = en ] && echo ja || echo en)
  unset LANGUAGE LC_ALL LC_MESSAGES
  # Its games kept apart: the last run's game, closed mid-way, would be offered again.
  LANG=$locale game_data=$work/data-$own start_game "$game"
  eventually "$work/$own-window-title.png" title_shown || fail "no title under $locale"
  caption=$(xdotool getwindowname "$win")
  expected=$([ "$own" = en ] && echo "ガルボンドだってさ　ver1.2 (garubondo)" || echo "ガルボンドだってさ　ver1.2")
  [ "$caption" = "$expected" ] || fail "the caption under $locale is '$caption', not '$expected'"
  sleep 0.5
  window_shot "$work/$own-window-title.png"
  matches "$own/title.png" "$other/title.png" "$own-window-title.png" "$key_panel" \
    "$locale title key panel" || fail "the title's key panel is not in the $own pictures"
  hold_key Return
  eventually "$work/$own-window-play.png" playing_shown || fail "no playing screen under $locale"
  matches "$own/play.png" "$other/play.png" "$own-window-play.png" "$banner" \
    "$locale banner" || fail "the banner is not the $own picture"
  close_and_expect_clean_exit
done

# English picked on the settings screen of a Japanese window shows at once, with no new start:
# the title behind the screen, the caption, and the play screen after it.
unset LANGUAGE LC_ALL LC_MESSAGES
LANG=ja_JP.UTF-8 game_data=$work/data-settings start_game "$game"
eventually "$work/picked-before.png" title_shown || fail "no title before the pick"
hold_key Escape
sleep 0.3
# Down to the language (the fourteenth item); Left goes round from automatic to English.
xdotool key --delay 60 Down Down Down Down Down Down Down Down Down Down Down Down Down Left Escape
sleep 0.5
window_shot "$work/picked-title.png"
matches en/title.png ja/title.png picked-title.png "$key_panel" "title after picking English" ||
  fail "picking English did not show the English title at once"
caption=$(xdotool getwindowname "$win")
[ "$caption" = "ガルボンドだってさ　ver1.2 (garubondo)" ] ||
  fail "the caption after picking English is '$caption'"
hold_key Return
eventually "$work/picked-play.png" playing_shown || fail "no playing screen after the pick"
matches en/play.png ja/play.png picked-play.png "$banner" "banner after picking English" ||
  fail "the banner is not the English picture after the pick"
close_and_expect_clean_exit
kept=$work/config/garubondo/settings.ini  # start_game's settings folder
grep -qx 'language = en' "$kept" || fail "the pick was not kept: $(cat "$kept" 2>&1)"
echo "window language test passed"
