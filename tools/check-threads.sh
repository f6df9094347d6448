#!/usr/bin/env bash
# Builds the game and its tests with ThreadSanitizer into build-tsan, then runs what has more
# than one thread: the unit tests (picture decoding threads, the mixer, the gamepads), the
# real-window tests, and a longer soak of random play in the real window with a sound device,
# where the mixer runs on the device's thread. Any data race reported fails the run.
# Usage: tools/check-threads.sh [SOAK_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

soak_seconds=${1:-60}
build=${TSAN_BUILD_DIR:-build-tsan}

# A report ends the program with status 66, which fails the test that ran it.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1"

BUILD_DIR=$build tools/setup.sh -DGARUBONDO_TSAN=ON
# The scenario tests and the frame soak run the game on one thread through the scripted kit:
# nothing there for ThreadSanitizer to find.
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -E '^(scenario\.|soak\.)'
echo "Window soak under ThreadSanitizer: $soak_seconds s"
tests/e2e/window_soak.sh "$build/garubondo" "$soak_seconds"
