// Pairing stacked Snowballs into snowmen, and parting halves that lost their partner.
#pragma once

#include "core/game_record.h"

enum class SnowmanPairing { PairAndPart, PartOnly };

// Reads and writes the board's playing columns, rows 0..19 and the cell under row 19: pairs
// two stacked Snowballs (PairAndPart only), turns a body without its head and a head without
// its body back into Snowballs.
void snowman_pass(GameRecord& g, SnowmanPairing pairing);
