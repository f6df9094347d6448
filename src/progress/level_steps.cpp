#include "progress/level_steps.h"

#include <span>

#include "kit/kit.h"

namespace {

constexpr int kWideBoardWidth = 11;

// One way up from a level. Levels without a row (7 and 9) are never left by a landing.
struct LevelStep {
    int level;
    bool (*passes)(const GameRecord& g);
    bool chains;        // the new level's own test follows in the same landing
    bool widens_board;  // the new level plays on the wide board
};

constexpr LevelStep kLevelSteps[] = {
    {1, [](const GameRecord& g) { return g.pieces_landed == 5; }, true, false},
    {2, [](const GameRecord& g) { return g.lines >= 2; }, true, false},
    {3, [](const GameRecord& g) { return g.lines >= 6; }, true, false},
    {4, [](const GameRecord& g) { return g.lines >= 10; }, true, false},
    {5, [](const GameRecord& g) { return g.score >= 1800; }, true, false},
    {6, [](const GameRecord& g) { return g.score >= 2500; }, false, false},
    {8, [](const GameRecord& g) { return g.lines >= 35 && g.level8_items >= 5; }, false, true},
};

const LevelStep* step_from(int level) {
    for (const LevelStep& step : kLevelSteps)
        if (step.level == level) return &step;
    return nullptr;
}

}  // namespace

void step_levels(GameRecord& g) {
    const LevelStep* step = step_from(g.level);
    while (step && step->passes(g)) {
        g.level += 1;
        if (step->widens_board) g.board_width = kWideBoardWidth;
        play_cue(g.sounds.cue_level_up);
        step = step->chains ? step_from(g.level) : nullptr;
    }
}
