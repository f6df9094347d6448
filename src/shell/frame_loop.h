// Start-up, the frame loop and the title scene.
#pragma once

#include <functional>

#include "core/game_record.h"

// Brings up the window, loads every picture and sound, gives the record its first values and
// samples the keys once.
void start_up(GameRecord& g);
// One pass of the frame loop: clear, messages, scene step, present, keys.
// Returns false when the window was closed (the frame is then left at once).
bool run_frame(GameRecord& g);
// One frame of the title scene.
void title_step(GameRecord& g);
// The whole program: start-up, frames until the window closes, kit_end. Returns 0.
// `after_start_up`, if given, sees the record once start-up is done (the scenario runner's
// hook for its edits and dumps).
int run_game(const std::function<void(GameRecord&)>& after_start_up = nullptr);
