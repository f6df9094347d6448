// When the level steps up, and the board widens with the last step.
#pragma once

#include "core/game_record.h"

// Reads level, score, lines, pieces_landed, level8_items; writes level and board_width and
// plays cue_level_up once per level gained.
void step_levels(GameRecord& g);
