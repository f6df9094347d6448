#!/usr/bin/env bash
# Builds zlib, libpng, libjpeg-turbo, SDL2 and libmpg123 as static libraries for 64-bit Windows
# with Debian's mingw-w64, from the same Debian source packages as the web build, into a prefix
# kept outside the checkout. The prefix is keyed by the source versions, the compiler's version,
# the toolchain file and the build steps below, so a later run (or CI on the same machine) reuses
# it and only a change of any of those rebuilds it (about 6 minutes on 2 cores).
# Prints the prefix on its last line of output; everything else goes to stderr.
# Usage: tools/windows-libs.sh
# Environment: GARUBONDO_WEB_CACHE, the cache folder (see tools/lib/web-env.sh).
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
# The cross compilers (also for the game's own build, tools/windows.sh); CMake; what fetching and
# building the libraries' sources needs.
tools/install-packages.sh g++-mingw-w64-x86-64-posix mingw-w64-tools cmake make pkg-config \
  python3 dpkg-dev debian-archive-keyring >&2
source tools/lib/web-env.sh
source tools/lib/debian-sources.sh

sources=(zlib libpng1.6 libjpeg-turbo libsdl2 mpg123)
toolchain=$PWD/cmake/windows-x64.cmake
mingw=x86_64-w64-mingw32

cache=$(library_cache_dir)
debian_sources_versions "$cache" "${sources[@]}"

# Every flag that shapes the libraries lives in this function, so it is part of the key. Each
# step stands on a line of its own so that set -e stops at the first failure.
build_all() {
  local src=$1 prefix=$2 b
  local cmake_common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix"
    "-DCMAKE_TOOLCHAIN_FILE=$toolchain" "-DGARUBONDO_WINDOWS_PREFIX=$prefix")

  b=$(echo "$src"/zlib-*/)
  (cd "$b"; CHOST=$mingw CC=$mingw-gcc-posix AR=$mingw-gcc-ar-posix RANLIB=$mingw-gcc-ranlib-posix \
     ./configure --static "--prefix=$prefix"; make -j2 install)

  b=$(echo "$src"/libpng1.6-*/)
  cmake -S "$b" -B "$b/windows" "${cmake_common[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    "-DZLIB_LIBRARY=$prefix/lib/libz.a" "-DZLIB_INCLUDE_DIR=$prefix/include"
  cmake --build "$b/windows" -j2
  cmake --install "$b/windows"

  b=$(echo "$src"/libjpeg-turbo-*/)
  cmake -S "$b" -B "$b/windows" "${cmake_common[@]}" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF \
    -DWITH_TURBOJPEG=OFF
  cmake --build "$b/windows" -j2
  cmake --install "$b/windows"

  b=$(echo "$src"/libsdl2-*/)
  cmake -S "$b" -B "$b/windows" "${cmake_common[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --build "$b/windows" -j2
  cmake --install "$b/windows"

  b=$(echo "$src"/mpg123-*/)
  (cd "$b"; ./configure "--host=$mingw" CC=$mingw-gcc-posix "--prefix=$prefix" --enable-static \
     --disable-shared --with-cpu=x86-64 --disable-modules --with-audio=dummy --disable-network \
     --disable-buffer
   make -j2 src/libmpg123/libmpg123.la
   make install-libLTLIBRARIES install-includeHEADERS install-nodist_includeHEADERS \
        install-pkgconfigDATA lib_LTLIBRARIES=src/libmpg123/libmpg123.la \
        nodist_include_HEADERS=src/libmpg123/mpg123.h pkgconfig_DATA=libmpg123.pc)
}

key_text=$(for s in "${sources[@]}"; do echo "$s ${source_version[$s]}"; done
           $mingw-g++-posix --version | head -1
           cat "$toolchain"
           declare -f build_all)
debian_sources_build "$cache" windows-libs 6 "$key_text" build_all "${sources[@]}"
