#pragma once
#include "core/game_record.h"
// Background, well and frame, locked cells, active piece (bomb marks), item marker.
// Advances gameover_wobble once per swaying snowman cell.
void draw_playfield(GameRecord& g);
