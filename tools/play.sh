#!/usr/bin/env bash
# Installs what building and playing need, builds and starts the game (with the options given,
# e.g. --record FILE).
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
tools/setup.sh --play
exec "$(build_dir)/garubondo" "$@"
