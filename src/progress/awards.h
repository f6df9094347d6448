// What a landing, an item block and a full line are worth in score and lines.
#pragma once

#include "core/game_record.h"

// Reads event; writes pieces_landed and score.
void award_landing(GameRecord& g);
// Reads level; writes score and level8_items.
void award_item_block(GameRecord& g);
// Writes score and lines.
void award_full_column(GameRecord& g);
// Writes score and lines.
void award_full_row(GameRecord& g);
