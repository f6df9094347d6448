#!/usr/bin/env bash
# Renders the screenshots in docs/screenshots through the game's own drawing: each NAME.scn
# there is a scenario whose `shot` writes NAME.png, with the Japanese pictures, and en/NAME.png
# with the English ones. The settings screen is the window's, not the game's: settings.png and
# en/settings.png are taken from the game in a window on a virtual display (Xvfb, openbox,
# xdotool, ImageMagick). Needs a build (tools/setup.sh).
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
runner=$(realpath -m "$(build_dir)/garubondo-scenario")
game=$(realpath -m "$(build_dir)/garubondo")
cd docs/screenshots
mkdir -p en
for scenario in *.scn; do
  "$runner" "$scenario" >/dev/null
  (cd en && "$runner" --language en "../$scenario" >/dev/null)
  echo "rendered ${scenario%.scn}.png and en/${scenario%.scn}.png"
done

# settings_shot LANGUAGE FILE: a game started, the settings screen opened over it, and Drop's new
# key awaited, with N refused since the gag has it.
# Its helpers try commands that may fail on the way (a window not up yet) and say what failed.
set +e
source ../../tools/lib/display-session.sh
start_display
settings_shot() {
  start_game "$game" --language "$1"
  hold_key Return
  eventually "$work/play.png" playing_shown || fail "no playing screen after Enter"
  sleep 1.5
  hold_key Escape
  sleep 0.5
  xdotool key --delay 80 Down Down Down Return n
  sleep 0.5
  window_shot "$2"
  close_and_expect_clean_exit
  echo "took $2 from the window"
}
settings_shot ja settings.png
settings_shot en en/settings.png
