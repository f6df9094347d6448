#!/usr/bin/env bash
# Sets everything up, builds, and runs garubondo-bench on the display it is given, or on a
# fresh virtual one (Xvfb with a window manager) when there is none.
# Usage: tools/bench.sh [--runs N]
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
tools/setup.sh >/dev/null
bench="$(build_dir)/garubondo-bench"
if [ -z "${DISPLAY:-}" ]; then
  source tools/lib/display-session.sh
  start_display
fi
"$bench" "$@"
