#!/usr/bin/env bash
# The game as installed, started by its path from an empty folder of its own: it finds its
# pictures (the title is shown, then the playing screen after Enter) and closing the window
# ends it with status 0.
# Usage: installed_game_test.sh PATH/TO/garubondo
game=$1
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display
cd "$work" || fail "no scratch folder"

start_game "$game"
eventually "$work/title.png" title_shown || fail "the title picture is not shown"
hold_key Return
eventually "$work/play.png" playing_shown || fail "no playing screen after Enter"
close_and_expect_clean_exit
echo "installed game test passed: $game"
