#!/usr/bin/env bash
# CI: builds the web page (tools/web.sh) and tests it in headless Chromium against the scenario
# runner's pictures and moves: by keyboard and pad, the title before the rest of the data
# (tests/web/page_test.mjs), at any pixel density (density_test.mjs), by touch on an emulated
# phone and tablet (touch_test.mjs) and inside another site's page (embed_test.mjs), in the
# browser's or the player's language, with its packs (language_test.mjs); the settings screen
# by keys, by touch and by a pad alone, kept and applied (settings_test.mjs, its screenshots in
# build-web/expected/); a file that fails to load, in words with Try again (failure_test.mjs);
# the browser's storage blocked or full, said in words, and two tabs changing settings (storage_test.mjs);
# installable, and open and playing with its host gone after a first visit, updated by a new
# version (offline_test.mjs); the first visit downloading each file once, and a device with no
# room for the site (download_test.mjs). For every player (access_test.mjs): axe-core in every
# state and both languages, the ⚙ screen modal, the live region's words across a game, no layout
# shift. Every game kept in the browser, a game the browser's kill cut off gone on with on the
# next visit, pause, the bests, storage blocked or full (games_test.mjs). The test host gzips
# what a well-set host gzips (static_host_test.mjs).
#   tools/check-web.sh [TEST ...]   only these page tests (page_test, offline_test, ...), with
#                                   the desktop build's runner as it is if there is one (as
#                                   tools/mutants.sh runs the page's faults)
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
source tools/lib/web-env.sh
source tools/lib/web-serve.sh
puppeteer=$(puppeteer_dir)
all_tests=(page_test density_test touch_test embed_test language_test settings_test failure_test storage_test
  access_test games_test offline_test download_test)
tests=("${@:-${all_tests[@]}}")
for test in "${tests[@]}"; do
  [[ " ${all_tests[*]} " == *" $test "* ]] || { echo "no page test $test" >&2; exit 2; }
done
axe=$(axe_dir)
[ $# -gt 0 ] || node tests/web/static_host_test.mjs
# The desktop build's scenario runner draws the expected pictures.
[ $# -gt 0 ] && [ -x "$(build_dir)/garubondo-scenario" ] || tools/setup.sh >/dev/null
site_build=$(build_dir web)
tools/web.sh --build-only
unset NODE_OPTIONS  # for emscripten's own node only

expected="$site_build/expected"
mkdir -p "$expected"
runner=$(realpath "$(build_dir)/garubondo-scenario")
# In the folder of the pictures: the runner takes shots to relative paths only (the web build's
# folder may be given as a full path).
(
  cd "$expected"
  printf 'frames 1\nshot 1 title.png\n' | "$runner" - >/dev/null
  printf 'frames 1\nshot 1 title-en.png\n' | "$runner" --language en - >/dev/null
  printf 'frames 2\nhold enter 1\nshot 2 play.png\n' | "$runner" - >/dev/null
  printf 'frames 10\nhold enter 1\nhold left 5\nhold right 9\ndump 4 5 8 9\n' | "$runner" - \
    > moves.jsonl
  printf 'frames 21\nhold enter 1\nhold left 5 16\nhold down 20 21\nhold right 20 21\ndump 4 16 19 21\n' |
    "$runner" - > touch.jsonl
  printf 'frames 58\nhold enter 1\nhold n 10\nshot 58 gag.png\n' | "$runner" - >/dev/null
)

# The page at a sub-path of its host, as on any static host.
host="$site_build/host"
mkdir -p "$host/games"
ln -sfn "$(realpath "$site_build/site")" "$host/games/garubondo"
serve_site "$host"
page_url="${site_url}games/garubondo/"
for test in "${tests[@]}"; do
  case $test in
    # With a host of its own, which it takes away.
    offline_test) PUPPETEER_DIR=$puppeteer node tests/web/offline_test.mjs "$site_build/site" "$expected" ;;
    # With hosts of its own, which count what they send.
    download_test) PUPPETEER_DIR=$puppeteer node tests/web/download_test.mjs "$site_build/site" ;;
    # Against the runner's states of the kept files; its screenshots in build-web/games-shots/.
    games_test)
      mkdir -p "$site_build/games-shots"
      PUPPETEER_DIR=$puppeteer node tests/web/games_test.mjs "$page_url" "$runner" \
        "$(build_dir)/tests/state_diff" "$site_build/games-shots" ;;
    *) PUPPETEER_DIR=$puppeteer AXE_DIR=$axe node "tests/web/$test.mjs" "$page_url" "$expected" ;;
  esac
done
