#!/usr/bin/env bash
# The settings screen in the real window: Esc opens it over the game, which stands still (its
# recording counts no frame meanwhile); the arrows lower the music volume, which the settings
# file then says; M and F11 pressed for a new key are refused and toggle nothing; Esc closes it
# with an arrow still held, which the game never sees; and the runner, playing the recording,
# reaches the game's own last state.
# Usage: settings_screen_test.sh GAME RUNNER STATE_DIFF
game=$1 runner=$2 state_diff=$3
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display

# The screen's panel and the music volume's bar, in the screen's own colours (settings_drawing).
panel_shown() { [ "$(pixel "$1" 578 240)" = "10,16,48" ]; }
music_bar_full() { [ "$(pixel "$1" 425 235)" = "120,170,240" ]; }
frames() { sed -n 's/^frames //p' "$recording"; }
tap() { xdotool key --delay 60 "$@"; }

recording=$work/game.scn
# The game keeps its settings here, not in the user's own folder.
export XDG_CONFIG_HOME=$work/config
settings_file=$XDG_CONFIG_HOME/garubondo/settings.ini
start_game "$game" --record "$recording"
hold_key Return
eventually "$work/play.png" playing_shown || fail "no playing screen after Enter"
sleep 0.5

hold_key Escape
eventually "$work/settings.png" panel_shown || fail "Esc did not open the settings screen"
music_bar_full "$work/settings.png" || fail "the music volume does not start full"
held_at=$(frames)
sleep 1
[ "$(frames)" = "$held_at" ] ||
  fail "the game ran on under the settings screen: frame $held_at, then $(frames)"

# Down to the music volume (the ninth item), one step lower.
tap Down Down Down Down Down Down Down Down Left
# Shown a moment after the last press: on a busy machine the shot can come first.
lowered() { panel_shown "$1" && ! music_bar_full "$1"; }
if ! eventually "$work/lower.png" lowered; then
  panel_shown "$work/lower.png" || fail "the settings screen closed on the arrows"
  fail "Left on the music volume did not lower it"
fi
grep -qx "music_volume = 90" "$settings_file" ||
  fail "the settings file does not keep the lower music volume: $(cat "$settings_file" 2>&1)"
[ "$(frames)" = "$held_at" ] || fail "the game ran on while the screen took keys"

# Up to the left action's keys, waiting for a new one: M and F11 are refused there as the mute
# and full-screen keys, and neither mutes nor goes full screen on the way. Esc ends the wait.
tap Up Up Up Up Up Up Up Up Return m F11 Escape
sleep 0.3
panel_shown "$work/lower.png" || fail "the settings screen closed while it waited for a key"
grep -Eq '^(mute|fullscreen) = true' "$settings_file" &&
  fail "a key refused as a binding still toggled: $(grep -E '^(mute|fullscreen) =' "$settings_file")"

# Esc closes the screen while Down is still held: the game must not take it as a press.
xdotool keydown Down
sleep 0.2
tap Escape
eventually "$work/closed.png" playing_shown || fail "Esc did not close the settings screen"
sleep 0.5
xdotool keyup Down
sleep 0.5
[ "$(frames)" -gt "$held_at" ] || fail "the game did not go on after the settings screen closed"
close_and_expect_clean_exit

grep -q '^hold down' "$recording" &&
  fail "a key held from the settings screen reached the game: $(grep '^hold down' "$recording")"
runner_agrees "$recording" "$runner" "$state_diff"
echo "settings screen test passed: held at frame $held_at, $(frames) frames in all"
