#pragma once
#include "core/game_record.h"
// Level, score, lines, next piece or secret picture, event banner, game-over picture.
void draw_status_panel(const GameRecord& g);
