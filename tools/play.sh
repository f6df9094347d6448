#!/usr/bin/env bash
# Installs what building and playing need, builds and starts the game (with the options given,
# e.g. --record FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --play
exec build/garubondo "$@"
