#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/ (or
# $BUILD_DIR: tools/lib/build-dir.sh).
#   tools/setup.sh [CMAKE OPTION ...]          the game, its tests and the benchmark
#   tools/setup.sh --play [CMAKE OPTION ...]   only what building and playing need
# Used by play.sh, test.sh, package.sh and CI. BUILD_TYPE chooses the kind of build.
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh

build_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libpng-dev libjpeg-dev libmpg123-dev
)
test_packages=(
  libgtest-dev nlohmann-json3-dev
  xvfb xauth xdotool x11-utils imagemagick openbox wmctrl libx11-dev libxtst-dev
  x11-xkb-utils xkb-data
  python3 python3-pil python3-numpy
  tesseract-ocr tesseract-ocr-eng
  strace
)

if [ "${1-}" = --play ]; then
  shift
  tools/install-packages.sh "${build_packages[@]}"
  testing=OFF
else
  tools/install-packages.sh "${build_packages[@]}" "${test_packages[@]}"
  testing=ON
fi

folder=$(build_dir)
cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} \
  -DBUILD_TESTING=$testing "$@"
cmake --build "$folder" -j"$(nproc)"
