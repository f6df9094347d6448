#!/usr/bin/env bash
# Builds the portable Windows zip garubondo-VERSION-windows-x64.zip into the top folder: both
# programs cross-compiled with Debian's mingw-w64 in a build of their own (build-windows/, or
# WINDOWS_BUILD_DIR) against the Windows libraries of tools/windows-libs.sh (built once, cached),
# beside the pictures, the sounds, LICENSE and README.txt. Prints the zip's name.
# Usage: tools/windows.sh
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=$(tools/windows-libs.sh | tail -n1)
source tools/lib/build-dir.sh
build_dir=$(build_dir windows)
# Release and stripped: the zip holds no debugging symbols.
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/windows-x64.cmake \
  "-DGARUBONDO_WINDOWS_PREFIX=$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS=-s \
  -DBUILD_TESTING=OFF >&2
rm -f "$build_dir"/garubondo-*-windows-x64.zip
cmake --build "$build_dir" -j2 --target windows_zip >&2
zip=$(cd "$build_dir" && ls garubondo-*-windows-x64.zip)
cp "$build_dir/$zip" .
echo "$zip"
