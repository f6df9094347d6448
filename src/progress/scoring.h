// Score, lines and levels.
#pragma once

#include "shell/game_record.h"

void award_landing(GameRecord& g);
void step_levels(GameRecord& g);
void award_item_block(GameRecord& g);
void award_full_column(GameRecord& g);
void award_full_row(GameRecord& g);
// Tests the field for emptiness; if empty, scores 42, paints the picture and plays the cue.
void award_empty_board(GameRecord& g);
