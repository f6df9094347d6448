# Sourced by the scripts that open the web page in headless Chromium (check-web.sh,
# bench-web.sh, web-screenshots.sh): the pinned browser driver and a local server for the site.

# The folder whose node_modules holds the npm package NAME at VERSION, installed once into the
# cache. Prints only the folder: what installing says goes to stderr.
node_tool_dir() {
  local name=$1 version=$2
  local dir
  dir=$(library_cache_dir)/node-$name-$version
  tools/install-packages.sh chromium nodejs python3 >&2
  command -v npm >/dev/null || tools/install-packages.sh npm >&2
  if [ ! -f "$dir/node_modules/$name/package.json" ]; then
    mkdir -p "$dir"
    (cd "$dir" && npm install --no-audit --no-fund --no-save "$name@$version" >&2)
  fi
  echo "$dir"
}
# The pinned browser driver, the accessibility checker and the page audit.
puppeteer_dir() { node_tool_dir puppeteer-core 24.15.0; }
axe_dir() { node_tool_dir axe-core 4.14.1; }
lighthouse_dir() { node_tool_dir lighthouse 12.8.2; }

# Serves the folder on 127.0.0.1 at a free port until the script ends, compressed as a well-set
# host does (tools/lib/static-host.mjs); sets site_url.
serve_site() {
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  node tools/lib/static-host.mjs "$1" "$port" >/dev/null 2>&1 &
  site_server=$!
  trap 'kill "$site_server"' EXIT
  site_url=http://127.0.0.1:$port/
  for _ in $(seq 100); do
    # Any answer will do (a folder with no page of its own answers 404).
    python3 -c "import urllib.error, urllib.request
try: urllib.request.urlopen('$site_url')
except urllib.error.HTTPError: pass" 2>/dev/null && return
    sleep 0.1
  done
  echo "the site server did not start" >&2
  return 1
}

# Builds the site quietly (tools/web.sh; what it says in SITE_BUILD/site-build.log, shown if it
# fails) and serves it: sets puppeteer (the driver's folder), site_build and site_url. Needs
# tools/lib/build-dir.sh and web-env.sh sourced too.
build_and_serve_site() {
  puppeteer=$(puppeteer_dir)
  site_build=$(build_dir web)
  mkdir -p "$site_build"
  tools/web.sh --build-only >"$site_build/site-build.log" 2>&1 || { cat "$site_build/site-build.log" >&2; return 1; }
  unset NODE_OPTIONS  # for emscripten's own node only
  serve_site "$site_build/site"
}
