// Score, lines and levels: what a landing, an item block, a full line and an emptied board are
// worth, and when the level steps up.
#pragma once

#include "core/game_record.h"

// Reads event; writes pieces_landed and score.
void award_landing(GameRecord& g);
// Reads level, score, lines, pieces_landed, level8_items; writes level and board_width and
// plays cue_level_up once per level gained.
void step_levels(GameRecord& g);
// Reads level; writes score and level8_items.
void award_item_block(GameRecord& g);
// Writes score and lines.
void award_full_column(GameRecord& g);
// Writes score and lines.
void award_full_row(GameRecord& g);
// Reads board; if the field is empty, writes score and the picture into board and plays
// cue_all_clear.
void award_empty_board(GameRecord& g);
