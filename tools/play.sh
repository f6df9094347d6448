#!/usr/bin/env bash
# Installs what building and playing need, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --play
exec build/garubondo
