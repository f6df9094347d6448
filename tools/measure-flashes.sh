#!/usr/bin/env bash
# Measures how often the game's screen flashes (WCAG 2.3.1: at most three flashes in any one
# second): renders every frame of each SCENARIO (a scenario or a recording, e.g. one made with
# --record, or the golden runs' build/tests/golden-run-*.scn) with the runner's offscreen drawing,
# then counts them with garubondo-flashes. Exit 1 if any run flashes more than three times in
# a second. Needs a build (tools/setup.sh).
# Usage: tools/measure-flashes.sh [--language en] SCENARIO...
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
runner=$(realpath -m "$(build_dir)/garubondo-scenario")
counter=$(realpath -m "$(build_dir)/garubondo-flashes")
language=()
if [ "${1:-}" = --language ]; then
  language=(--language "$2")
  shift 2
fi
(($#)) || { echo "Usage: tools/measure-flashes.sh [--language en] SCENARIO..." >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for scenario in "$@"; do
  frames=$(sed -n 's/^frames \([0-9]*\).*/\1/p' "$scenario" | head -n 1)
  [ -n "$frames" ] || { echo "$scenario: no frames line" >&2; exit 2; }
  rm -rf "$work/shots"
  mkdir "$work/shots"
  { grep -v '^shot ' "$scenario"; seq 1 "$frames" | sed 's|.*|shot & shots/&.png|'; } >"$work/run.scn"
  # The runner's verdict on the scenario's own expectations does not matter here.
  (cd "$work" && "$runner" "${language[@]}" run.scn >/dev/null) || true
  echo "== $scenario"
  mapfile -t shots < <(seq -f "$work/shots/%g.png" 1 "$frames")
  "$counter" "${shots[@]}" || status=$?
done
exit "$status"
