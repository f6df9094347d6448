/*
 * Ranks the ended games and finds one game's place among the best.
 */
#include "games/bests.h"

#include <algorithm>

std::vector<KeptGame> best_games(const std::vector<KeptGame>& games, size_t count) {
    std::vector<KeptGame> best;
    for (const KeptGame& g : games)
        if (g.over) best.push_back(g);
    std::stable_sort(best.begin(), best.end(), [](const KeptGame& a, const KeptGame& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.lines != b.lines) return a.lines > b.lines;
        return started_before(a, b);
    });
    // Fewer ended games than count leave the table short rather than padded.
    if (best.size() > count) best.resize(count);
    return best;
}

// Looks at most at the best ten; a game beyond them, unfinished or unknown gives 0.
int place_among_bests(const std::vector<KeptGame>& games, const std::string& name) {
    const std::vector<KeptGame> best = best_games(games);
    for (size_t i = 0; i < best.size(); ++i)
        if (best[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}
