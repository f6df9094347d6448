# Sourced by the web build scripts: Debian's emscripten 3.1.6 with the node 20 of these machines.
# Node's built-in fetch clashes with this emscripten's own, and its modules live under
# /usr/share/nodejs. CMake runs compiled checks through node; emscripten's default flag for that
# makes node exit with status 9, so the web configurations pass this emulator instead.
export NODE_OPTIONS=--no-experimental-fetch
export NODE_PATH=/usr/share/nodejs
WEB_NODE_EMULATOR="/usr/bin/node;--no-experimental-fetch"

# The cache of what the web build fetches and builds once (the libraries, the browser driver),
# outside the checkout: GARUBONDO_WEB_CACHE, else /var/cache/garubondo where writable, else
# ~/.cache/garubondo.
library_cache_dir() {
  local cache=${GARUBONDO_WEB_CACHE:-/var/cache/garubondo}
  if [ -z "${GARUBONDO_WEB_CACHE:-}" ] && ! { mkdir -p "$cache" 2>/dev/null && [ -w "$cache" ]; }; then
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/garubondo
  fi
  mkdir -p "$cache"
  echo "$cache"
}
