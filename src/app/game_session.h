// The game in the real window, driven as the options ask: by the player, by the player while
// the game is recorded, or by a replay of a file; with the player's settings unless
// --no-settings.
#pragma once

#include "app/command_line.h"

// Runs the game to its end; returns the program's exit status.
int play_game(const CommandLine& line);
