#!/usr/bin/env bash
# Builds the web page and photographs it on an emulated phone, upright and on its side, into
# docs/web-phone-portrait.png and docs/web-phone-landscape.png (tools/web_screenshots.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  -h|--help) sed -n '2,3s/^# //p' "$0"; exit 0 ;;
esac
source tools/web-env.sh
source tools/web-serve.sh
build_and_serve_site
PUPPETEER_DIR=$puppeteer node tools/web_screenshots.mjs "$site_url"
