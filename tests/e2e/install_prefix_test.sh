#!/usr/bin/env bash
# `cmake --install` into a scratch prefix, then the prefix moved elsewhere: the installed game
# and scenario runner still find the pictures and sounds in the prefix's share folder.
# Usage: install_prefix_test.sh BUILD_DIR PROGRAMS_FOLDER   (the programs' folder under the prefix)
set -euo pipefail
build=$1
programs=$2
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cmake --install "$build" --prefix "$scratch/first" >/dev/null
mv "$scratch/first" "$scratch/moved"
prefix=$scratch/moved
"$here/installed_game_test.sh" "$prefix/$programs/garubondo"
"$here/installed_runner_test.sh" "$prefix/$programs/garubondo-scenario" "$build/garubondo-scenario"
