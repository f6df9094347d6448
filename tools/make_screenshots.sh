#!/usr/bin/env bash
# Renders the screenshots in docs/screenshots through the game's own drawing: each NAME.scn
# there is a scenario whose `shot` writes NAME.png. Needs a build (tools/setup.sh).
set -euo pipefail
cd "$(dirname "$0")/../docs/screenshots"
runner=../../${BUILD_DIR:-build}/garubondo-scenario
for scenario in *.scn; do
  "$runner" "$scenario" >/dev/null
  echo "rendered ${scenario%.scn}.png"
done
