// The twenty events and what each does when the roulette ends.
#pragma once

#include "shell/game_record.h"

void resolve_event(GameRecord& g);
