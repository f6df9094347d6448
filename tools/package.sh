#!/usr/bin/env bash
# Builds the Debian package garubondo_VERSION-1_ARCH.deb into the top folder: a build of its
# own (build-package/, see tools/lib/build-dir.sh) with Debian's compiler flags and hardening,
# laid out under /usr, stripped, its dependencies read off the programs' shared libraries.
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh

# dpkg-buildflags and dpkg-shlibdeps come with dpkg-dev; CPack finds the programs with file.
tools/install-packages.sh dpkg-dev file

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS (where the fortify level is).
export CFLAGS="$CPPFLAGS $CFLAGS" CXXFLAGS="$CPPFLAGS $CXXFLAGS"

export BUILD_DIR
BUILD_DIR=$(build_dir package)  # the folder setup.sh builds in
tools/setup.sh --play -DCMAKE_INSTALL_PREFIX=/usr
rm -f "$BUILD_DIR"/garubondo_*.deb
(cd "$BUILD_DIR" && cpack -G DEB)
deb=$(cd "$BUILD_DIR" && ls garubondo_*.deb)
cp "$BUILD_DIR/$deb" .
echo "$deb"
