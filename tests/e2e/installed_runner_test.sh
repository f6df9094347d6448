#!/usr/bin/env bash
# The scenario runner as installed, run from an empty folder of its own, prints the same lines
# and renders the same screenshot (from the installed pictures) as the runner of a build.
# Usage: installed_runner_test.sh PATH/TO/installed/garubondo-scenario PATH/TO/build/garubondo-scenario
set -uo pipefail
installed=$(realpath -e "$1") || exit 1
built=$(realpath -e "$2") || exit 1
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for scenario in tests/scenarios/item_roulette_timeline.scn docs/screenshots/level1.scn; do
  for runner in installed built; do
    mkdir -p "$work/$runner"
    (cd "$work/$runner" && "${!runner}" "$source_dir/$scenario" >out.jsonl 2>err.txt) ||
      fail "the $runner runner failed on $scenario: $(cat "$work/$runner/err.txt")"
  done
  cmp -s "$work/installed/out.jsonl" "$work/built/out.jsonl" ||
    fail "the installed runner printed other lines for $scenario"
done
[ -s "$work/built/level1.png" ] || fail "the build's runner wrote no screenshot"
cmp -s "$work/installed/level1.png" "$work/built/level1.png" ||
  fail "the installed runner's screenshot differs: it did not find the installed pictures"
echo "installed runner test passed: $installed"
