#!/usr/bin/env bash
# Measures the page's kept games on an emulated phone (CPU 4x slower; bench/web_resume_bench.mjs):
# a half-hour game (108 000 frames of the desktop bench's keys, garubondo-bench-resume) cut off
# and put in the page's games folder, then the next visit's start to the question and the answer
# to the game handed over paused, one copy of the folder to IndexedDB, and a frame's cost in
# play with the game kept; with BASE_SITE (a built site/ folder of a page that keeps nothing)
# the same frames there, for the recording's cost. Prints the figures.
# Usage: tools/bench-web-resume.sh [BASE_SITE]
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
base=${1:+$(realpath "$1")}
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
source tools/lib/web-env.sh
source tools/lib/web-serve.sh
tools/setup.sh >/dev/null
scratch=$(mktemp -d)
"$(build_dir)/garubondo-bench-resume" 108000 "$scratch/game-20270115-080000.txt" >/dev/null
if [ -n "$base" ]; then
  puppeteer=$(puppeteer_dir)
  site_build=$(build_dir web)
  tools/web.sh --build-only >/dev/null
  unset NODE_OPTIONS
  mkdir -p "$scratch/host"
  ln -s "$base" "$scratch/host/base"
  ln -s "$(realpath "$site_build/site")" "$scratch/host/site"
  serve_site "$scratch/host"
  PUPPETEER_DIR=$puppeteer node bench/web_resume_bench.mjs "${site_url}site/" \
    "$scratch/game-20270115-080000.txt" "${site_url}base/"
else
  build_and_serve_site
  PUPPETEER_DIR=$puppeteer node bench/web_resume_bench.mjs "$site_url" "$scratch/game-20270115-080000.txt"
fi
rm -rf "$scratch"
