// The round state machine: a new game and one frame of the Playing scene.
#pragma once

#include "shell/game_record.h"

void start_new_game(GameRecord& g);
void playing_step(GameRecord& g);
