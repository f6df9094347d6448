// The round state machine: a new game and one frame of the Playing scene.
#pragma once

#include "core/game_record.h"

// Resets the record for a new game (board, first piece, counters, width, item), swaps the
// music, sets every volume and leaves round_state Falling; the event and its countdown stay.
void start_new_game(GameRecord& g);
// One frame of the Playing scene: the step of the round state (a landing flows on into the
// lock or the roulette in the same frame), then the drawing, the game-over Enter test (which
// writes scene), the gag.
void playing_step(GameRecord& g);
