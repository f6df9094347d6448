// The player's best games, taken from the kept games: the table before and after a game, and the
// place one game takes in it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "games/kept_game.h"

inline constexpr size_t kBestGames = 10;

// The ended games of `games`, best first (the higher score, then more lines, then the earlier
// game), at most `count`.
std::vector<KeptGame> best_games(const std::vector<KeptGame>& games, size_t count = kBestGames);
// The place, from 1, that the game named `name` takes among the best of `games`; 0 if none.
int place_among_bests(const std::vector<KeptGame>& games, const std::string& name);
