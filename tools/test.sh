#!/usr/bin/env bash
# Sets everything up and runs the whole test suite.
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh
tools/setup.sh
ctest --test-dir "$(build_dir)" --output-on-failure -j"$(nproc)"
