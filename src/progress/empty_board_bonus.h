// The reward for an emptied board: points and a picture in blocks.
#pragma once

#include "core/game_record.h"

// Reads board; if the field is empty, writes score and the picture into board and plays
// cue_all_clear.
void award_empty_board(GameRecord& g);
