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
# The compilers (also for the game's own build, tools/web.sh), CMake and what fetching the
# sources needs.
tools/install-packages.sh emscripten cmake pkg-config make python3 dpkg-dev \
  debian-archive-keyring >&2
source tools/lib/web-env.sh
source tools/lib/debian-sources.sh

sources=(zlib libpng1.6 libjpeg-turbo libsdl2 mpg123)

cache=$(library_cache_dir)

debian_sources_versions "$cache" "${sources[@]}"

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

  # The page draws with SDL's software renderer (src/platform/web.cpp): no WebGL, nor the parts
  # of SDL the game never calls, which would only weigh on the wasm and its script.
  b=$(echo "$src"/libsdl2-*/)
  emcmake cmake -S "$b" -B "$b/web" "${cmake_common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON \
    -DSDL_THREADS=OFF -DSDL_TEST=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_HAPTIC=OFF \
    -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_DISKAUDIO=OFF \
    -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF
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

key_text=$(for s in "${sources[@]}"; do echo "$s ${source_version[$s]}"; done
           emcc --version | head -1
           declare -f build_all)
debian_sources_build "$cache" web-libs 15 "$key_text" build_all "${sources[@]}"
