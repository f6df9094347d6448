#!/usr/bin/env bash
# Builds the game as a web page into build-web/site/ (index.html, garubondo.js, .wasm, the packs
# of assets, ready for any static web host) and serves it on http://127.0.0.1:8000 until stopped, compressed
# as a well-set host serves it (tools/lib/static-host.mjs).
# Usage: tools/web.sh [--build-only]
# The first run also builds the libraries for the web (tools/web-libs.sh, about 15 minutes).
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
build_only=false
case "${1:-}" in
  --build-only) build_only=true ;;
  "") ;;
  *) echo "Usage: tools/web.sh [--build-only]" >&2; exit 2 ;;
esac

source tools/lib/web-env.sh
# The page's posters and icons are made from the game's pictures (web/make_page_pictures.py);
# esbuild makes the page's scripts and style sheet smaller for the phone's first download.
tools/install-packages.sh python3-pil esbuild >&2
prefix=$(tools/web-libs.sh | tail -n 1)

site_build=$(build_dir web)
# Libraries built anew live in a new prefix: what the last configuration found is stale then.
if [ "$(cat "$site_build/web-libs-prefix" 2>/dev/null)" != "$prefix" ]; then
  rm -f "$site_build/CMakeCache.txt"
  mkdir -p "$site_build"
  echo "$prefix" > "$site_build/web-libs-prefix"
fi
# pkg-config reads the web libraries' files only, never the desktop's.
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH= emcmake cmake -S . -B "$site_build" \
  -DCMAKE_BUILD_TYPE=Release "-DCMAKE_FIND_ROOT_PATH=$prefix" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$WEB_NODE_EMULATOR" >/dev/null
cmake --build "$site_build" -j2
$build_only && exit 0

echo "Play at http://127.0.0.1:8000/ (Ctrl+C stops)"
exec node tools/lib/static-host.mjs "$site_build/site" 8000
