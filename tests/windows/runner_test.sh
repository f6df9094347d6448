#!/usr/bin/env bash
# The Windows scenario runner under Wine against the Linux one: for every scenario in the given
# folders, run from the same file name in an empty folder, the same standard output, standard
# error and exit status, byte for byte, and the same screenshots. With --language, both run in
# that picture set (the screenshots show its words).
# Usage: runner_test.sh LINUX_RUNNER WINDOWS_RUNNER [--language ja|en] SCENARIO_DIR...
# Environment: WINEPREFIX, a prefix made ready (tools/check-windows.sh makes one per run).
set -uo pipefail
linux=$1 windows=$2
shift 2
options=()
if [ "${1-}" = --language ]; then
  options=(--language "$2")
  shift 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count=0 failed=0
for dir in "$@"; do
  for scenario in "$dir"/*.scn; do
    name=$(basename "$scenario")
    for system in linux windows; do
      rm -rf "${work:?}/$system"
      mkdir "$work/$system"
      cp "$scenario" "$work/$system/"
    done
    (cd "$work/linux" && "$linux" "${options[@]}" "$name" >stdout 2>stderr; echo $? >status)
    (cd "$work/windows" && wine "$windows" "${options[@]}" "$name" >stdout 2>stderr; echo $? >status)
    count=$((count + 1))
    if ! diff -r "$work/linux" "$work/windows" >"$work/diff"; then
      failed=$((failed + 1))
      echo "FAIL: $scenario runs differently on Windows:"
      head -n 20 "$work/diff"
    fi
  done
done
[ "$failed" -eq 0 ] || { echo "FAIL: $failed of $count scenarios ran differently"; exit 1; }
echo "runner test passed: $count scenarios${options[*]:+ with ${options[*]}}, the same output, status and shots"
