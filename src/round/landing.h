// The landing of a piece that has come to rest.
#pragma once

#include "core/game_record.h"

// Reads event, active, board; writes board (Bomb), active (Bomb) and round_state, and runs the
// landing award, the event countdown, the level steps and the item test.
void land_piece(GameRecord& g);
