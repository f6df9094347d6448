#!/usr/bin/env bash
# Builds the web page and photographs it on an emulated phone, upright and on its side, into
# docs/web-phone-portrait.png and docs/web-phone-landscape.png (tools/lib/web-screenshots.mjs).
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
source tools/lib/web-env.sh
source tools/lib/web-serve.sh
build_and_serve_site
PUPPETEER_DIR=$puppeteer node tools/lib/web-screenshots.mjs "$site_url"
