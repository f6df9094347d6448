#include "progress/item.h"

#include "core/board.h"
#include "kit/kit.h"
#include "progress/awards.h"
#include "progress/event_draw.h"

namespace {

// Each spawn may first take the item away: kit_random(8) == 2.
constexpr int kRemovalRange = 8;
constexpr int kRemovalHit = 2;
// Then it may place a new one, more often the higher the level: kit_random(20 - 2 * level) == 1.
constexpr int kPlacementBase = 20;
constexpr int kPlacementPerLevel = 2;
constexpr int kPlacementHit = 1;
// The item goes into one of the ten narrow-board columns, even on the wide board.
constexpr int kItemColumns = 10;
// At this level a player with many lines is handed the way up: kit_random(9) < lines - 25.
constexpr int kLevelUpRuleLevel = 7;
constexpr int kLevelUpRuleRange = 9;
constexpr int kLevelUpRuleLines = 25;

// The cell just above the column's stack: row 19 on an empty column, -1 on a full one.
int row_above_stack(const GameRecord& g, int column) {
    for (int row = 0; row < kFieldRows; ++row)
        if (cell_at(g, column, row) != CellCode::Empty) return row - 1;
    return kFieldRows - 1;
}

bool on_item(const GameRecord& g, const PieceBlock& b) {
    return used(b) && b.column == g.item_column && b.row == g.item_row;
}

}  // namespace

void place_item(GameRecord& g) {
    if (g.level < kFirstItemLevel) return;
    if (kit_random(kRemovalRange) == kRemovalHit) g.item_row = kNoItemRow;
    if (kit_random(kPlacementBase - kPlacementPerLevel * g.level) != kPlacementHit) return;
    g.item_column = kit_random(kItemColumns - 1);
    g.item_row = row_above_stack(g, g.item_column);
    g.item_event = draw_event(g.level);
    if (g.level == kLevelUpRuleLevel && kit_random(kLevelUpRuleRange) < g.lines - kLevelUpRuleLines)
        g.item_event = EventId::LevelUp;
}

void test_item_pickup(GameRecord& g) {
    for (const PieceBlock& b : g.active) {
        if (!on_item(g, b)) continue;
        g.roulette_counter = 0;
        g.round_state = RoundState::Roulette;
        award_item_block(g);
    }
}
