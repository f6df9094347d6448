#pragma once
#include "shell/game_record.h"
// Background, well and frame, locked cells, active piece (bomb marks), item marker.
void draw_playfield(GameRecord& g);
