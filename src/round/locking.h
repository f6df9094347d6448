// The Landed and Clearing states: lock, full lines, snowmen, the 140-frame clearing.
#pragma once

#include "shell/game_record.h"

// Top-out test, lock, full columns and rows, snowman pass, then spawn or start Clearing.
void landed_step(GameRecord& g);
// One frame of the clearing animation.
void clearing_frame(GameRecord& g);
