#pragma once
#include "core/game_record.h"
// The interjection gag on the N key: advances its counter and draws it, last in the frame.
void gag_step(GameRecord& g);
