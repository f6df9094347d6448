#!/usr/bin/env bash
# Renders the screenshots in docs/screenshots through the game's own drawing: each NAME.scn
# there is a scenario whose `shot` writes NAME.png. Needs a build (tools/setup.sh).
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
runner=$(realpath -m "$(build_dir)/garubondo-scenario")
cd docs/screenshots
for scenario in *.scn; do
  "$runner" "$scenario" >/dev/null
  echo "rendered ${scenario%.scn}.png"
done
