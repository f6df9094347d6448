#!/usr/bin/env bash
# tools/check-includes.py refuses each tree of tests/fixtures/includes (a circle between two
# folders whose parts keep to the layers, between files, a screen on the SDL back end): it exits
# 1 and prints every line of the tree's `expect`.
#   tests/include_check_test.sh CHECK_INCLUDES FIXTURES
set -uo pipefail
check=$1 fixtures=$2
failed=0
for tree in "$fixtures"/*/; do
  out=$("$check" "$tree")
  status=$?
  if [ "$status" != 1 ]; then
    echo "FAIL $tree: exit status $status, not 1"
    failed=1
  fi
  while IFS= read -r line; do
    grep -qxF "$line" <<<"$out" || { echo "FAIL $tree: no line \"$line\" in:"; echo "$out"; failed=1; }
  done <"$tree/expect"
done
exit $failed
