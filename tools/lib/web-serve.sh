# Sourced by the scripts that open the web page in headless Chromium (check-web.sh,
# bench-web.sh): the pinned browser driver and a local server for the site.

# The folder whose node_modules holds puppeteer-core, installed once into the cache.
puppeteer_dir() {
  local version=24.15.0
  local dir
  dir=$(web_cache_dir)/node-puppeteer-core-$version
  tools/install-packages.sh chromium nodejs python3
  command -v npm >/dev/null || tools/install-packages.sh npm
  if [ ! -f "$dir/node_modules/puppeteer-core/package.json" ]; then
    mkdir -p "$dir"
    (cd "$dir" && npm install --no-audit --no-fund --no-save "puppeteer-core@$version" >&2)
  fi
  echo "$dir"
}

# Serves the folder on 127.0.0.1 at a free port until the script ends; sets site_url.
serve_site() {
  local port
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  python3 -m http.server --bind 127.0.0.1 --directory "$1" "$port" >/dev/null 2>&1 &
  site_server=$!
  trap 'kill "$site_server"' EXIT
  site_url=http://127.0.0.1:$port/
  for _ in $(seq 100); do
    python3 -c "import urllib.request; urllib.request.urlopen('$site_url')" 2>/dev/null && return
    sleep 0.1
  done
  echo "the site server did not start" >&2
  return 1
}
