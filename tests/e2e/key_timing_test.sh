#!/usr/bin/env bash
# Runs the key timing test program (key_timing.cpp) on a virtual display with a window manager.
# Usage: key_timing_test.sh PATH/TO/garubondo-key-timing
source "$(dirname "$0")/../../tools/lib/display-session.sh"
start_display
SDL_AUDIODRIVER=dummy "$1"
