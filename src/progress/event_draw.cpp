#include "progress/event_draw.h"

#include <span>

#include "core/game_record.h"
#include "kit/kit.h"

namespace {

using namespace EventId;

// Marks a first-draw outcome that is settled by a second draw among the four erase events.
constexpr int kEraseDraw = -1;
constexpr int kEraseEvents = 4;
// Whatever the level, one item in ten turns into a bomb: kit_random(9) == 3.
constexpr int kBombRange = 9;
constexpr int kBombHit = 3;

// What the first draw yields at each level, by drawn value.
constexpr int kLevel3[] = {Dud, Dud, Dud, LevelUp, Wraparound};
constexpr int kLevel4[] = {ExtraBlock, Dud, MissingBlock, LevelUp, Paint, ZeroGravity, Wraparound};
constexpr int kLevel5[] = {ExtraBlock, Dud,       MissingBlock, FakeError, NoRotation, Misshapen,
                           LevelUp,    Paint,     AutoSpin,     ZeroGravity, Wraparound};
constexpr int kLevel6[] = {ExtraBlock, Dud,        MissingBlock, SnowmanWarning, FakeError,
                           NoRotation, Misshapen,  LevelUp,      Paint,          StackRise,
                           AutoSpin,   Wraparound, ZeroGravity};
constexpr int kLevel7[] = {ExtraBlock, Dud,        MissingBlock, kEraseDraw, kEraseDraw,
                           SnowmanWarning, FakeError, NoRotation, Misshapen, LevelUp,
                           Paint,      StackRise,  AutoSpin,     Wraparound, ZeroGravity};
constexpr int kLevel8[] = {ExtraBlock, Dud,        MissingBlock, kEraseDraw,  SnowmanWarning,
                           FakeError,  NoRotation, Misshapen,    kEraseDraw,  Paint,
                           StackRise,  AutoSpin,   ZeroGravity};
constexpr int kLevel9[] = {ExtraBlock,     EraseRed,  EraseBlue,  EraseYellow, EraseSnow,
                           SnowmanWarning, FakeError, NoRotation, Misshapen,   StackRise,
                           AutoSpin,       ZeroGravity};

struct LevelDraw {
    int level;
    std::span<const int> outcomes;
};

constexpr LevelDraw kLevelDraws[] = {
    {3, kLevel3}, {4, kLevel4}, {5, kLevel5}, {6, kLevel6},
    {7, kLevel7}, {8, kLevel8}, {9, kLevel9},
};

// Levels without items hold a Dud; past the last level there is nothing to draw.
int first_draw(int level) {
    if (level < kFirstItemLevel) return Dud;
    for (const LevelDraw& draw : kLevelDraws) {
        if (draw.level != level) continue;
        const int last = static_cast<int>(draw.outcomes.size()) - 1;
        const int outcome = draw.outcomes[kit_random(last)];
        return outcome == kEraseDraw ? EraseRed + kit_random(kEraseEvents - 1) : outcome;
    }
    return Nothing;
}

}  // namespace

int draw_event(int level) {
    const int event = first_draw(level);
    return kit_random(kBombRange) == kBombHit ? Bomb : event;
}
