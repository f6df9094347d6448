#!/usr/bin/env bash
# Builds the game and every test with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan, runs the whole test suite there (unit, scenario, soak and the real-window tests),
# then a long soak of random play. Any sanitizer report fails the run.
# Usage: tools/check-sanitizers.sh [SOAK_FRAMES [SOAK_SEED]]
source "$(dirname "$0")/lib/help.sh" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lib/build-dir.sh

soak_frames=${1:-1000000}
soak_seed=${2:-2}
build=$(build_dir asan)

# A report names the file and line of each frame; every finding ends the program.
export UBSAN_OPTIONS=print_stacktrace=1
export ASAN_OPTIONS=strict_string_checks=1
# What system libraries keep to the end of the program (SDL's D-Bus connection) is not ours: for
# every test that opens a window, listed in tests/CMakeLists.txt or not.
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/leaks.supp

BUILD_DIR=$build tools/setup.sh -DGARUBONDO_SANITIZE=ON
# The suite (its short soak included) also looks for stack frames used after they returned;
# the long soak leaves that out, as it would take half as long again.
ASAN_OPTIONS=$ASAN_OPTIONS:detect_stack_use_after_return=1 \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
echo "Soak under the sanitizers: $soak_frames frames, seed $soak_seed"
"$build/tests/garubondo-soak" "$soak_frames" "$soak_seed"
