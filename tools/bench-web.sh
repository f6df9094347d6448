#!/usr/bin/env bash
# Builds the web page and measures it in headless Chromium (bench/web_bench.mjs): load to title,
# site size, logic frames per second and the browser's CPU share during play.
# Usage: tools/bench-web.sh [RUNS]   (page loads to time, 5 by default)
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
source tools/lib/web-env.sh
source tools/lib/web-serve.sh
puppeteer=$(puppeteer_dir)
site_build=$(build_dir web)
tools/web.sh --build-only >/dev/null
unset NODE_OPTIONS  # for emscripten's own node only
serve_site "$site_build/site"
PUPPETEER_DIR=$puppeteer node bench/web_bench.mjs "$site_url" "$site_build/site" "${1:-5}"
