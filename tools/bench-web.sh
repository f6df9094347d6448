#!/usr/bin/env bash
# Builds the web page and measures it in headless Chromium (bench/web_bench.mjs): load to title;
# on a throttled phone (Slow 4G, Fast 3G, good 4G) the poster's first paint, the title and the
# bytes before it, Enter at once to the play screen, a second visit with no network; site size,
# logic frames per second and the browser's CPU share
# during play, the delay from a key or a touch to the picture of the move. The site is served
# compressed, as a well-set host serves it (tools/lib/static-host.mjs). Prints one table (each
# figure beside an earlier run's and its goal) and this run's JSON line, nothing else.
# Usage: tools/bench-web.sh [RUNS [BEFORE]]
#   RUNS: desktop page loads to time, 5 by default; BEFORE: a file whose last line is an earlier
#   run's JSON line, for the table's "before" column.
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
before=${2:+$(realpath "$2")}
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
source tools/lib/web-env.sh
source tools/lib/web-serve.sh
build_and_serve_site
PUPPETEER_DIR=$puppeteer node bench/web_bench.mjs "$site_url" "$site_build/site" "${1:-5}" ${before:+"$before"}
