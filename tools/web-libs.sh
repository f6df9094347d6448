#!/usr/bin/env bash
# Builds zlib, libpng, libjpeg-turbo, SDL2 and libmpg123 for WebAssembly with Debian's emscripten,
# from Debian's own source packages, into a prefix kept outside the checkout. The prefix is keyed by
# the source versions, the emscripten version and the build steps below, so a later run (or CI on
# the same machine) reuses it and only a change of any of those rebuilds it (about 15 minutes).
# Prints the prefix on its last line of output; everything else goes to stderr.
# Usage: tools/web-libs.sh
# Environment: GARUBONDO_WEB_CACHE, the cache folder (see tools/lib/web-env.sh).
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/web-env.sh

sources=(zlib libpng1.6 libjpeg-turbo libsdl2 mpg123)

cache=$(web_cache_dir)

# A private apt state: a deb-src list of our own, never the system's configuration.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
  > "$apt_dir/garubondo-src.sources"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o Dir::Etc::Preferences=/dev/null -o Dir::Etc::PreferencesParts=/dev/null)
# apt downloads as its own user when run as root: let it write the partial folder.
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
  chown _apt "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
fi
# Lists fetched before still name the versions if the archive cannot be reached now.
apt-get "${apt_opts[@]}" -qq update >&2 || echo "web-libs: could not update the source lists" >&2

declare -A version
for s in "${sources[@]}"; do
  version[$s]=$(apt-cache "${apt_opts[@]}" showsrc "$s" | awk -v s="$s" '
    /^Package:/ { p = $2 } /^Version:/ && p == s { print $2; exit }')
  [ -n "${version[$s]}" ] || { echo "web-libs: no source package $s" >&2; exit 1; }
done

# Every flag that shapes the libraries lives in this function, so it is part of the key. Each
# step stands on a line of its own so that set -e stops at the first failure.
build_all() {
  local src=$1 prefix=$2 b
  local cmake_common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix"
    "-DCMAKE_FIND_ROOT_PATH=$prefix" "-DCMAKE_CROSSCOMPILING_EMULATOR=$WEB_NODE_EMULATOR")

  b=$(echo "$src"/zlib-*/)
  (cd "$b"; emconfigure ./configure --static "--prefix=$prefix"; emmake make -j2 install)

  b=$(echo "$src"/libpng1.6-*/)
  emcmake cmake -S "$b" -B "$b/web" "${cmake_common[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    "-DZLIB_LIBRARY=$prefix/lib/libz.a" "-DZLIB_INCLUDE_DIR=$prefix/include"
  cmake --build "$b/web" -j2
  cmake --install "$b/web"

  b=$(echo "$src"/libjpeg-turbo-*/)
  emcmake cmake -S "$b" -B "$b/web" "${cmake_common[@]}" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF \
    -DWITH_TURBOJPEG=OFF
  cmake --build "$b/web" -j2
  cmake --install "$b/web"

  b=$(echo "$src"/libsdl2-*/)
  emcmake cmake -S "$b" -B "$b/web" "${cmake_common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_THREADS=OFF -DSDL_TEST=OFF
  cmake --build "$b/web" -j2
  cmake --install "$b/web"

  b=$(echo "$src"/mpg123-*/)
  (cd "$b"; emconfigure ./configure "--prefix=$prefix" --enable-static --disable-shared \
     --with-cpu=generic_fpu --disable-modules --with-audio=dummy --disable-network \
     --disable-buffer
   emmake make -j2 src/libmpg123/libmpg123.la
   emmake make install-libLTLIBRARIES install-includeHEADERS install-nodist_includeHEADERS \
        install-pkgconfigDATA lib_LTLIBRARIES=src/libmpg123/libmpg123.la \
        nodist_include_HEADERS=src/libmpg123/mpg123.h pkgconfig_DATA=libmpg123.pc)
}

key_text=$(for s in "${sources[@]}"; do echo "$s ${version[$s]}"; done
           emcc --version | head -1
           declare -f build_all)
key=$(sha256sum <<<"$key_text" | cut -c1-16)
prefix=$cache/web-libs-$key

exec 9>"$cache/web-libs.lock"
flock 9
if [ ! -f "$prefix/.complete" ]; then
  echo "web-libs: building the libraries into $prefix (about 15 minutes)" >&2
  # What an interrupted build left goes first.
  for old in "$cache"/web-libs-*/; do [ -f "$old/.complete" ] || rm -rf "$old"; done
  work=$(mktemp -d "$cache/build.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/src"
  # apt downloads as its own user when run as root.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chmod 755 "$work"; chown _apt "$work/src"; fi
  for s in "${sources[@]}"; do
    # mpg123's upstream signature file is missing from the archive: apt says so and exits
    # non-zero, yet every other file arrives, checked against the archive's signed checksums.
    # A file that did not arrive stops dpkg-source below.
    (cd "$work/src" && apt-get "${apt_opts[@]}" -qq source --download-only "$s=${version[$s]}" >&2 || true)
    dsc=$(echo "$work/src/${s}_"*.dsc)
    [ -f "$dsc" ] || { echo "web-libs: could not fetch $s ${version[$s]}" >&2; exit 1; }
    (cd "$work/src" && dpkg-source --no-check -x "$dsc" >&2)
  done
  # Installed in place: the libraries' pkg-config and CMake files name their prefix.
  build_all "$work/src" "$prefix" >&2
  printf '%s\n' "$key_text" > "$prefix/.complete"
fi
echo "$prefix"
