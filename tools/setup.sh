#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need (only what is missing), then
# configures and builds into build/. Used by play.sh, test.sh and CI.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libpng-dev libjpeg-dev libmpg123-dev
  libgtest-dev nlohmann-json3-dev
  xvfb xauth xdotool x11-utils imagemagick openbox wmctrl
  python3 python3-pil python3-numpy
)

tools/install-packages.sh "${packages[@]}"

build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$@"
cmake --build "$build_dir" -j"$(nproc)"
