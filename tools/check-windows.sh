#!/usr/bin/env bash
# CI: builds the Windows zip (tools/windows.sh, with the cached libraries) and tests it under
# Wine: both programs import only Windows' own DLLs and carry the manifest, the version and the
# icon; the zip's names are flagged UTF-8 and it unpacks to the expected tree; unpacked in a
# folder with a Japanese name, both programs answer --help in their own words
# (tests/windows/options_test.sh), the runner prints what the Linux runner prints for every
# scenario, also with the English pictures (tests/windows/runner_test.sh), and the game plays in
# a window on a virtual display as on Linux (tests/windows/game_test.sh) and keeps its settings
# in %APPDATA% under a folder with a Japanese name (tests/windows/settings_test.sh). One Wine
# prefix for the run, in a scratch folder.
# Usage: tools/check-windows.sh
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh wine wine64 python3-pefile unzip >/dev/null
tools/setup.sh >/dev/null  # the Linux game and runner to compare with
zip=$(tools/windows.sh)
source tools/lib/build-dir.sh
build_dir=$(build_dir windows)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
top=${zip%.zip}

tests/windows/check_exe.py "$build_dir/garubondo.exe" "$version" windows
tests/windows/check_exe.py "$build_dir/garubondo-scenario.exe" "$version" console
tests/windows/check_zip.py "$zip" "$top" "$build_dir" .

work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEDEBUG=-all
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# One Wine server for every program the tests start; started first, as a second one refuses.
mkdir "$WINEPREFIX"
wineserver -p
# Without Mono and Gecko, which would ask to be downloaded and wait for an answer.
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot -u >/dev/null 2>&1

folder="$work/ゲーム置き場"
mkdir "$folder"
unzip -q "$zip" -d "$folder"
linux=$PWD/${BUILD_DIR:-build}
tests/windows/options_test.sh "$folder/$top"
tests/windows/runner_test.sh "$linux/garubondo-scenario" "$folder/$top/garubondo-scenario.exe" \
  tests/scenarios docs/screenshots
tests/windows/runner_test.sh "$linux/garubondo-scenario" "$folder/$top/garubondo-scenario.exe" \
  --language en docs/screenshots
tests/windows/game_test.sh "$folder/$top" "$linux/garubondo" "$linux/garubondo-scenario" \
  "$linux/tests/state_diff"
tests/windows/settings_test.sh "$folder/$top"
echo "Windows check passed: $zip, $(stat -c %s "$zip") bytes"
