#!/usr/bin/env bash
# CI: builds the web page (tools/web.sh) and tests it in headless Chromium against the scenario
# runner's pictures and moves (tests/web/page_test.mjs).
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
source tools/lib/web-env.sh
source tools/lib/web-serve.sh
puppeteer=$(puppeteer_dir)
tools/setup.sh >/dev/null  # the desktop build's scenario runner draws the expected pictures
site_build=$(build_dir web)
tools/web.sh --build-only
unset NODE_OPTIONS  # for emscripten's own node only

expected="$site_build/expected"
mkdir -p "$expected"
runner=$(build_dir)/garubondo-scenario
printf 'frames 1\nshot 1 %s\n' "$expected/title.png" | "$runner" - >/dev/null
printf 'frames 10\nhold enter 1\nhold left 5\nhold right 9\ndump 4 5 8 9\n' | "$runner" - \
  > "$expected/moves.jsonl"

serve_site "$site_build/site"
PUPPETEER_DIR=$puppeteer node tests/web/page_test.mjs "$site_url" "$expected"
