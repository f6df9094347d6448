#!/usr/bin/env bash
# Keys on a French and a German keyboard in the real window (the X server's layout set by
# setxkbmap), bound on the settings screen by pressing them:
#   1. every key of the number and letter rows can be bound, and the settings file names its
#      place, whatever it shows (the French key beside P, a dead key, the one beside the left
#      Shift included); the key in mute's place (showing "," in France) is refused, the one
#      showing M elsewhere is not;
#   2. Move left, bound by the key showing A (French) or Z (German), is that key's place: it
#      holds Left in that game, and after a restart; another action cannot take the same place;
#      the runner plays the recording to the game's own last state;
#   3. the screen shows what the layout labels a key: the French A (Q's place) and ^ (beside P,
#      a dead key) show as the German A and ^ in their places do.
# SHOTS=FOLDER keeps the screenshots of the screen's labels there, to look at.
# Usage: keyboard_layouts_test.sh GAME RUNNER STATE_DIFF
game=$1 runner=$2 state_diff=$3
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display
export game_config=$work/config
settings=$game_config/garubondo/settings.ini

panel_shown() { [ "$(pixel "$1" 578 240)" = "10,16,48" ]; }
tap() { xdotool key --delay 60 "$@"; sleep 0.1; }
shot() { window_shot "$work/$1.png"; [ -z "${SHOTS-}" ] || cp "$work/$1.png" "$SHOTS/"; }

# bind SETTING KEY PLACE: on SETTING's row, where the cursor is, Enter awaits a key and KEY (a
# keysym or the X server's number of a key) is pressed; the file must then bind the row's action to PLACE, or, for PLACE "refused", refuse it
# (the wait ends by Esc).
bind() {
  local setting=$1 keysym=$2 place=$3 before
  before=$(grep "^$setting = " "$settings" 2>/dev/null)
  tap Return "$keysym"
  if [ "$place" = refused ]; then
    sleep 0.4  # time for a write that should not come
    [ "$(grep "^$setting = " "$settings" 2>/dev/null)" = "$before" ] ||
      fail "$layout: $keysym took a place another action has: $(grep "^$setting = " "$settings")"
    tap Escape
  else
    # The file is written (and synced) as each change is made: a moment after the press.
    for _ in $(seq 40); do grep -qxF "$setting = $place" "$settings" 2>/dev/null && return; sleep 0.05; done
    fail "$layout: $keysym did not bind $setting to $place: $(grep "^$setting" "$settings" 2>&1)"
  fi
}

# The keys of the number and letter rows by the X server's numbers (xdotool presses a number as
# that key alone, where a keysym could come with Shift), each with its place's name. M's place
# is mute's.
keys=(49 '`' 10 1 11 2 12 3 13 4 14 5 15 6 16 7 17 8 18 9 19 0 20 - 21 =
  24 Q 25 W 26 E 27 R 28 T 29 Y 30 U 31 I 32 O 33 P 34 '[' 35 ']'
  38 A 39 S 40 D 41 F 42 G 43 H 44 J 45 K 46 L 47 ';' 48 "'" 51 '\'
  94 IntlBackslash 52 Z 53 X 54 C 55 V 56 B 57 N 58 refused 59 Comma 60 . 61 /)
# The keys whose labels the screenshots show.
shown=" 24 38 49 20 21 34 35 47 48 51 94 "
# The picture of the gag's keys, its row's value, in the screenshot of KEY bound on LAYOUT.
gag_value() { convert "$work/$1-key-$2.png" -crop 240x22+330+133 +repage "$work/value-$1-$2.png"; echo "$work/value-$1-$2.png"; }
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

for layout in fr de; do
  setxkbmap "$layout" || fail "setxkbmap $layout failed"
  rm -rf "$game_config"
  if [ "$layout" = fr ]; then letter=a place=Q; else letter=z place=Y; fi

  # 1. Every key on the gag's row, the fifth.
  recording=$work/$layout-1.scn
  start_game "$game" --record "$recording"
  eventually "$work/title.png" title_shown || fail "no title"
  hold_key Escape
  eventually "$work/settings.png" panel_shown || fail "Esc did not open the settings screen"
  tap Down Down Down Down
  for ((i = 0; i < ${#keys[@]}; i += 2)); do
    bind gag "${keys[i]}" "${keys[i + 1]}"
    [[ $shown == *" ${keys[i]} "* ]] && shot "$layout-key-${keys[i]}"
  done

  # 2. Move left by the key showing A or Z; gag cannot take its place.
  tap Up Up Up Up
  bind left "$letter" "$place"
  shot "$layout-left"
  tap Down Down Down Down
  bind gag "$letter" refused
  tap Escape
  hold_key Return
  eventually "$work/playing.png" playing_shown || fail "$layout: Enter did not start a game"
  for _ in 1 2 3; do hold_key "$letter" 0.15; sleep 0.1; done
  close_and_expect_clean_exit
  holds=$(grep -c '^hold left ' "$recording")
  [ "$holds" -ge 3 ] || fail "$layout: $letter did not hold Left: $(grep '^hold' "$recording")"
  runner_agrees "$recording" "$runner" "$state_diff"

  recording=$work/$layout-2.scn
  start_game "$game" --record "$recording"
  eventually "$work/title.png" title_shown || fail "no title after the restart"
  hold_key Return
  eventually "$work/playing.png" playing_shown || fail "$layout: no game after the restart"
  for _ in 1 2 3; do hold_key "$letter" 0.15; sleep 0.1; done
  close_and_expect_clean_exit
  grep -q "^$settings" "$work/out.log" && fail "$layout: the file read back with problems: $(cat "$work/out.log")"
  holds=$(grep -c '^hold left ' "$recording")
  [ "$holds" -ge 3 ] ||
    fail "$layout: after a restart $letter did not hold Left: $(grep '^hold' "$recording")"
  echo "$layout: $((${#keys[@]} / 2)) keys bound by place, Move left by $letter ($place) in play and after a restart"
done
# The labels follow the layout, not the place: the French key showing A (Q's place) shows as the
# German one (A's place) does, the French ^ beside P as the German ^ left of 1; the German Ü
# beside P is not the French ^ there.
same_picture "$(gag_value fr 24)" "$(gag_value de 38)" || fail "the French A does not show as the German A"
same_picture "$(gag_value fr 34)" "$(gag_value de 49)" || fail "the French ^ does not show as the German ^"
same_picture "$(gag_value fr 34)" "$(gag_value de 34)" && fail "the key beside P shows the same on both layouts"
echo "keyboard layouts test passed"
