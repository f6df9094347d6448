/*
 * Checks place_item, which from level 3 on draws at each spawn whether to remove the old item,
 * whether to place a new one, its column and then its event. It also checks draw_event, which
 * picks an event from a per-level first draw, an extra colour draw for erase results and a final
 * Bomb draw. Draws are queued as (range, value) pairs on the fixture's script backend and read
 * back through draw_ranges(); a range n yields a value from 0 to n. walk_draws enumerates every
 * value sequence and sums exact Chance fractions, and the last two tests cover test_item_pickup,
 * which starts the roulette and scores when a landed block covers the item's cell.
 */
#include <map>
#include <numeric>
#include <set>

#include "progress/event_draw.h"
#include "progress/item.h"
#include "progress_test_support.h"

namespace {

using Item = ProgressTest;
using namespace EventId;

// Below level 3, place_item draws nothing and leaves all three item fields as they were.
TEST_F(Item, NoItemAndNoDrawBelowLevelThree) {
    for (int level : {1, 2}) {
        g.level = level;
        g.item_row = 7;
        g.item_column = 3;
        g.item_event = Paint;
        place_item(g);
        EXPECT_TRUE(draw_ranges().empty());
        EXPECT_EQ(g.item_row, 7);
        EXPECT_EQ(g.item_column, 3);
        EXPECT_EQ(g.item_event, Paint);
    }
}

TEST_F(Item, RemovalAndPlacementAreDrawnEverySpawnAndTheChanceGrowsWithTheLevel) {
    // The placement draw's range is 20 - 2 × level, and value 1 places an item at each level
    // tried, so its chance grows from 1 in 15 at level 3 to 1 in 3 at level 9.
    for (int level = 3; level <= 9; ++level) {
        SCOPED_TRACE(level);
        g.level = level;
        g.item_row = 7;
        // Neither removed nor placed: the old item stays.
        queue({{8, 0}, {20 - 2 * level, 0}});
        place_item(g);
        EXPECT_EQ(g.item_row, 7);
        // Removed, not replaced.
        queue({{8, 2}, {20 - 2 * level, 2}});
        place_item(g);
        EXPECT_EQ(g.item_row, kNoItemRow);
    }
}

TEST_F(Item, ANewItemReplacesTheOldAndDrawsInOrder) {
    g.level = 4;
    g.item_column = 8;
    g.item_row = 3;
    // Removal, placement, column, then the event draw (first draw, Bomb draw).
    queue({{8, 2}, {12, 1}, {9, 6}, {6, 4}, {9, 0}});
    // Column draw 6 gives column 6. Level 4's first draw of 4 picks Paint, and Bomb draw 0 keeps
    // it; the empty column puts the item on row 19.
    place_item(g);
    EXPECT_EQ(g.item_column, 6);
    EXPECT_EQ(g.item_row, 19);
    EXPECT_EQ(g.item_event, Paint);
    EXPECT_EQ(draw_ranges(), (std::vector<int>{8, 12, 9, 6, 9}));
}

struct RowCase {
    const char* name;
    std::vector<std::pair<int, int>> blocks;  // (row, code) in the item's column
    int item_row;
};

TEST_F(Item, TheItemLiesJustAboveTheFirstBlockFromTheTop) {
    const RowCase cases[] = {
        {"empty column", {}, 19},
        {"stack top at row 12", {{12, CellCode::Blue}, {13, CellCode::Red}}, 11},
        {"floating block over a gap", {{5, CellCode::Snowball}, {19, CellCode::Red}}, 4},
        {"row 0 occupied", {{0, CellCode::SnowmanHead}}, -1},
        {"block only under the floor", {{20, CellCode::Red}, {24, CellCode::Red}}, 19},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty board, so only the listed blocks in column 2 decide the row.
        std::fill(std::begin(g.board), std::end(g.board), CellCode::Empty);
        for (auto [row, code] : c.blocks) set_cell(g, 2, row, code);
        // Blocks in the neighbouring columns do not matter.
        set_cell(g, 1, 3, CellCode::Red);
        set_cell(g, 3, 3, CellCode::Red);
        g.level = 3;
        queue({{8, 0}, {14, 1}, {9, 2}, {4, 0}, {9, 0}});
        place_item(g);
        // Only field rows 0..19 are scanned. The item goes on the row above the topmost block, on
        // 19 when there is none, and on -1 when row 0 is taken.
        EXPECT_EQ(g.item_column, 2);
        EXPECT_EQ(g.item_row, c.item_row);
    }
}

TEST_F(Item, TheWideBoardsLastColumnNeverHoldsTheItem) {
    g.level = 9;
    g.board_width = 11;
    // The column draw asks for 0..9 whatever the width.
    queue({{8, 0}, {2, 1}, {9, 9}, {11, 0}, {9, 0}});
    place_item(g);
    // Column 9 is the highest value a range-9 draw can give, so column 10 of an eleven-wide board
    // is never chosen; level 9's first draw of 0 gives ExtraBlock.
    EXPECT_EQ(g.item_column, 9);
    EXPECT_EQ(g.item_event, ExtraBlock);
}

struct LevelSevenCase {
    int level;
    int lines;
    int drawn;         // first draw of the event draw
    int bomb_draw;
    int rule_draw;     // -1: the rule draws nothing
    int item_event;
};

TEST_F(Item, AtLevelSevenManyLinesTurnTheItemIntoLevelUp) {
    const LevelSevenCase cases[] = {
        {7, 25, 0, 0, 0, ExtraBlock},    // 0 < 0 fails: no chance up to 25 lines
        {7, 26, 0, 0, 0, LevelUp},       // 1 in 10 at 26 lines
        {7, 26, 0, 0, 1, ExtraBlock},
        {7, 34, 1, 0, 8, LevelUp},
        {7, 34, 1, 0, 9, Dud},
        {7, 35, 1, 3, 9, LevelUp},       // certain from 35 lines on, even over a Bomb
        {6, 99, 0, 0, -1, ExtraBlock},   // only level 7 has the rule
        {8, 99, 0, 0, -1, ExtraBlock},
    };
    for (const LevelSevenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " lines " << c.lines);
        kit.clear_calls();
        g.level = c.level;
        g.lines = c.lines;
        // Level 7's first draw has range 14, while levels 6 and 8 use 12.
        const int first_range = c.level == 7 ? 14 : 12;
        queue({{8, 0}, {20 - 2 * c.level, 1}, {9, 4}, {first_range, c.drawn}, {9, c.bomb_draw}});
        // The rule draw, of range 9, comes after the Bomb draw; at 34 lines the values 0 to 8 turn
        // the item into LevelUp, nine in ten.
        if (c.rule_draw >= 0) queue({{9, c.rule_draw}});
        place_item(g);
        EXPECT_EQ(g.item_event, c.item_event);
        EXPECT_EQ(draw_ranges().size(), c.rule_draw >= 0 ? 6u : 5u);
    }
}

struct DrawCase {
    int level;
    std::vector<std::pair<int, int>> draws;  // (range, value) before the Bomb draw
    int event;
};

TEST_F(Item, TheFirstDrawPicksFromTheLevelsColumn) {
    const DrawCase cases[] = {
        {3, {{4, 0}}, Dud},
        {3, {{4, 3}}, LevelUp},
        {3, {{4, 4}}, Wraparound},
        {4, {{6, 4}}, Paint},
        {4, {{6, 6}}, Wraparound},
        {5, {{10, 3}}, FakeError},
        {5, {{10, 10}}, Wraparound},
        {6, {{12, 9}}, StackRise},
        {6, {{12, 12}}, ZeroGravity},
        {7, {{14, 3}, {3, 0}}, EraseRed},
        {7, {{14, 4}, {3, 2}}, EraseYellow},
        {7, {{14, 9}}, LevelUp},
        {7, {{14, 14}}, ZeroGravity},
        {8, {{12, 3}, {3, 1}}, EraseBlue},
        {8, {{12, 8}, {3, 3}}, EraseSnow},
        {8, {{12, 12}}, ZeroGravity},
        {9, {{11, 1}}, EraseRed},
        {9, {{11, 11}}, ZeroGravity},
    };
    for (const DrawCase& c : cases) {
        // The first draw's range is 4, 6, 10, 12, 14, 12 and 11 for levels 3 to 9. An erase result
        // takes a second draw of range 3, choosing red, blue, yellow or snow by value 0 to 3.
        SCOPED_TRACE(testing::Message() << "level " << c.level << " first " << c.draws[0].second);
        for (auto [n, v] : c.draws) kit.queue_random({n, v, 0});
        // Bomb draw value 0 keeps the picked event; value 3 makes it a Bomb.
        queue({{9, 0}});
        EXPECT_EQ(draw_event(c.level), c.event);
        // The last draw makes any of them a Bomb.
        for (auto [n, v] : c.draws) kit.queue_random({n, v, 0});
        queue({{9, 3}});
        EXPECT_EQ(draw_event(c.level), Bomb);
    }
}

TEST_F(Item, LevelsWithoutAColumnStillMakeTheBombDraw) {
    queue({{9, 0}});
    // Levels 1, 2 and 10 make only the range-9 Bomb draw; value 0 gives Dud at level 1 and Nothing
    // at level 10.
    EXPECT_EQ(draw_event(1), Dud);
    queue({{9, 3}});
    EXPECT_EQ(draw_event(2), Bomb);
    queue({{9, 0}});
    EXPECT_EQ(draw_event(10), Nothing);
    EXPECT_EQ(draw_ranges(), (std::vector<int>{9, 9, 9}));
}

// An exact chance.
struct Chance {
    // A fraction kept in lowest terms after each addition; a default Chance is 0/1, which is what
    // std::map supplies for an event not yet seen.
    long long num = 0, den = 1;
    Chance operator+(Chance o) const {
        Chance c{num * o.den + o.num * den, den * o.den};
        const long long d = std::gcd(c.num, c.den);
        return {c.num / d, c.den / d};
    }
    bool operator==(const Chance&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Chance& c) {
    return os << c.num << "/" << c.den;
}

// Walks every sequence of draws that draw_event can ask for and sums the chance of each result.
void walk_draws(int level, std::vector<int> prefix, long long den, std::map<int, Chance>& out) {
    ScriptKit walker;
    KitBackend* const before = kit_installed_backend();
    // A separate ScriptKit is installed for each path, and the previous backend is restored before
    // recursing, so the fixture's kit sees none of these draws.
    kit_install_backend(&walker);
    for (int v : prefix) walker.queue_random({-1, v, 0});
    // Four zero values after the prefix keep draw_event from running out, and only the ranges it
    // actually asks for are recorded.
    for (int pad = 0; pad < 4; ++pad) walker.queue_random({-1, 0, 0});
    const int event = draw_event(level);
    kit_install_backend(before);
    std::vector<int> ranges;
    for (const KitCall& c : walker.calls())
        if (c.kind == KitCall::Kind::Random) ranges.push_back(c.n);
    // When draw_event asked no more draws than the prefix supplies, the path is complete and adds
    // 1/den to its event.
    if (ranges.size() == prefix.size()) {
        out[event] = out[event] + Chance{1, den};
        return;
    }
    const int n = ranges[prefix.size()];
    // A range n has n + 1 equal outcomes, so each branch multiplies den by n + 1.
    for (int v = 0; v <= n; ++v) {
        std::vector<int> longer = prefix;
        longer.push_back(v);
        walk_draws(level, longer, den * (n + 1), out);
    }
}

struct ChanceCase {
    int level;
    std::vector<int> events;  // each with the same chance
    Chance each;
    std::vector<int> erase_events;
    Chance each_erase;
};

TEST_F(Item, EveryLevelHasItsChancesAndOneInTenForABomb) {
    const std::vector<int> erases{EraseRed, EraseBlue, EraseYellow, EraseSnow};
    const ChanceCase cases[] = {
        {4,
         {ExtraBlock, Dud, MissingBlock, LevelUp, Paint, ZeroGravity, Wraparound},
         {9, 70}, {}, {}},
        {5,
         {ExtraBlock, Dud, MissingBlock, FakeError, NoRotation, Misshapen, LevelUp, Paint,
          AutoSpin, ZeroGravity, Wraparound},
         {9, 110}, {}, {}},
        {6,
         {ExtraBlock, Dud, MissingBlock, SnowmanWarning, FakeError, NoRotation, Misshapen,
          LevelUp, Paint, StackRise, AutoSpin, Wraparound, ZeroGravity},
         {9, 130}, {}, {}},
        {7,
         {ExtraBlock, Dud, MissingBlock, SnowmanWarning, FakeError, NoRotation, Misshapen,
          LevelUp, Paint, StackRise, AutoSpin, Wraparound, ZeroGravity},
         {3, 50}, erases, {3, 100}},
        {8,
         {ExtraBlock, Dud, MissingBlock, SnowmanWarning, FakeError, NoRotation, Misshapen, Paint,
          StackRise, AutoSpin, ZeroGravity},
         {9, 130}, erases, {9, 260}},
        {9,
         {ExtraBlock, EraseRed, EraseBlue, EraseYellow, EraseSnow, SnowmanWarning, FakeError,
          NoRotation, Misshapen, StackRise, AutoSpin, ZeroGravity},
         {3, 40}, {}, {}},
    };
    for (const ChanceCase& c : cases) {
        SCOPED_TRACE(c.level);
        // Worked: at level 4 the first range of 6 gives seven outcomes, so each event has 9/10 ×
        // 1/7 = 9/70. At level 7, two of the fifteen first values lead to the colour draw, giving
        // each erase 9/10 × 2/15 × 1/4 = 3/100.
        std::map<int, Chance> expected{{Bomb, {1, 10}}};
        for (int e : c.events) expected[e] = c.each;
        for (int e : c.erase_events) expected[e] = c.each_erase;
        std::map<int, Chance> chances;
        walk_draws(c.level, {}, 1, chances);
        EXPECT_EQ(chances, expected);
    }
    std::map<int, Chance> level3;
    walk_draws(3, {}, 1, level3);
    // Level 3 has five first values, three of them Dud: 9/10 × 3/5 = 27/50.
    EXPECT_EQ(level3, (std::map<int, Chance>{
                          {Dud, {27, 50}}, {LevelUp, {9, 50}}, {Wraparound, {9, 50}}, {Bomb, {1, 10}}}));
}

TEST_F(Item, ABlockOnTheItemsCellStartsTheRouletteAndEarnsTheAward) {
    g.level = 5;
    g.round_state = RoundState::Landed;
    g.roulette_counter = 77;
    g.item_column = 3;
    g.item_row = 18;
    g.active[0] = {CellCode::Blue, 3, 17};
    g.active[1] = {CellCode::Blue, 4, 18};
    // Blocks above or beside the cell, and an Empty slot on it, take nothing, so the score, the
    // state and roulette_counter stay as they were.
    g.active[2] = {CellCode::Empty, 3, 18};  // an empty slot takes nothing
    test_item_pickup(g);
    EXPECT_EQ(g.round_state, RoundState::Landed);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.roulette_counter, 77);

    // A Blue block on (3, 18) starts the roulette, resets roulette_counter to 0 and scores 50 at
    // level 5, with no cue.
    g.active[3] = {CellCode::Blue, 3, 18};
    test_item_pickup(g);
    EXPECT_EQ(g.round_state, RoundState::Roulette);
    EXPECT_EQ(g.roulette_counter, 0);
    EXPECT_EQ(g.score, 50);
    // The item stays until the roulette's first frame takes it.
    EXPECT_EQ(g.item_row, 18);
    EXPECT_TRUE(played().empty());
}

TEST_F(Item, EveryBlockOnTheCellIsAwardedAndCountsAtLevelEight) {
    g.level = 8;
    g.item_column = 0;
    // Row -1 lies above the field, yet blocks on it still take the item.
    g.item_row = -1;
    g.active[1] = {CellCode::Snowball, 0, -1};
    g.active[4] = {CellCode::Red, 0, -1};
    test_item_pickup(g);
    EXPECT_EQ(g.round_state, RoundState::Roulette);
    // Two blocks score 80 each at level 8, and each one adds to level8_items.
    EXPECT_EQ(g.score, 160);
    EXPECT_EQ(g.level8_items, 2);
}

}  // namespace
