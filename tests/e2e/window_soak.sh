#!/usr/bin/env bash
# The real game played at random in a real window for a while, with a sound device (SDL's
# "disk" driver, writing to /dev/null) so that the mixer runs on the device's own thread while
# the game starts and stops sounds: title, play, the interjection, game over and back. Ends by
# closing the window and expects a clean exit, so that anything a sanitizer reports fails it.
# Usage: window_soak.sh PATH/TO/garubondo [SECONDS]
game=$1
seconds=${2:-10}
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display

# The disk driver plays in real time, from a thread of its own, into a file.
export SDL_DISKAUDIOFILE=/dev/null
game_audio=disk start_game "$game"
focus_game

# Down most often, so that games end and the title comes back; Enter starts the next one.
keys=(Down Down Down Left Right Up Return n)
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
  still_running
  key=${keys[RANDOM % ${#keys[@]}]}
  xdotool keydown "$key"
  sleep "0.0$((RANDOM % 9 + 1))"
  xdotool keyup "$key"
done
close_and_expect_clean_exit
echo "window soak passed ($seconds s)"
