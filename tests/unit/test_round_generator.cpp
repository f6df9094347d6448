/*
 * Tests how the round picks, colours and places pieces. generate_next_piece(level, lines) asks the
 * kit for random draws in an order set by the level, deals a kind, and writes that kind's
 * template, coloured and maybe snowed, into NextPiece. spawn_piece moves that template into
 * g.active at the spawn origin, reshapes it by g.event, generates the next piece, and may then
 * place an item. Each test queues the answers it wants and afterwards compares the bounds the code
 * asked for, through draws_asked, with the expected order.
 */
#include <vector>

#include "round/generator.h"
#include "round/piece_templates.h"
#include "test_round_support.h"

namespace {

using GeneratorTest = RoundTest;

// One row: at `level`, the first draw asks kit_random(n), and answering `value` must deal `kind`.
struct KindCase {
    int level;
    int n;      // the draw the level asks for
    int value;
    int kind;
};

// The answer can equal the bound: a draw of 2 gives three kinds at level 1, and 7 of 7 deals the
// Dot from level 4 on. Levels 2 and 3 deal from seven kinds with a draw of 6.
TEST_F(GeneratorTest, DealsTheKindsOfTheLevel) {
    const KindCase cases[] = {
        {1, 2, 0, PieceKind::O}, {1, 2, 1, PieceKind::J}, {1, 2, 2, PieceKind::L},
        {2, 6, 0, PieceKind::O}, {2, 6, 1, PieceKind::S}, {2, 6, 6, PieceKind::I},
        {3, 6, 5, PieceKind::T}, {4, 7, 2, PieceKind::Z}, {4, 7, 7, PieceKind::Dot},
        {9, 7, 3, PieceKind::J},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " value " << c.value);
        // Cleared for each case, so front() sees this case's first draw and not one left over from
        // the case before.
        kit.clear_calls();
        queue({{c.n, c.value}});
        EXPECT_EQ(generate_next_piece(c.level, 0), c.kind);
        EXPECT_EQ(draws_asked().front(), c.n);
    }
}

// Nothing is queued here; only the bounds asked are compared. Level 3 adds a draw of 2 after the
// kind, level 5 adds five draws of 74, and level 6 on asks four draws of 5 and then the five of
// 74.
TEST_F(GeneratorTest, DrawsInTheOrderOfTheLevel) {
    struct OrderCase {
        int level;
        std::vector<int> asked;
    };
    const OrderCase cases[] = {
        {1, {2}},
        {2, {6}},
        {3, {6, 2}},
        {4, {7, 2}},
        {5, {7, 2, 74, 74, 74, 74, 74}},
        {6, {7, 5, 5, 5, 5, 74, 74, 74, 74, 74}},
        {9, {7, 5, 5, 5, 5, 74, 74, 74, 74, 74}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.level);
        kit.clear_calls();
        generate_next_piece(c.level, 0);
        EXPECT_EQ(draws_asked(), c.asked);
    }
}

// At level 1 an answer of 2 is the L. Its fifth slot is Empty, yet it still carries offsets (2,
// 2).
TEST_F(GeneratorTest, WritesTheTemplateOfTheKind) {
    queue({{2, 2}});
    generate_next_piece(1, 0);
    const TemplateSlot l[kPieceSlots] = {{CellCode::Orange, 2, 0}, {CellCode::Orange, 0, 1},
                                         {CellCode::Orange, 1, 1}, {CellCode::Orange, 2, 1},
                                         {CellCode::Empty, 2, 2}};
    for (int slot = 0; slot < kPieceSlots; ++slot) {
        EXPECT_EQ(NextPiece[slot].code, l[slot].code) << slot;
        EXPECT_EQ(NextPiece[slot].column_offset, l[slot].column_offset) << slot;
        EXPECT_EQ(NextPiece[slot].row_offset, l[slot].row_offset) << slot;
    }
}

// At level 4 the Dot takes the 7 of 7 and then the level's draw of 2. The Dot is dealt as its own
// kind but with the O's yellow template.
TEST_F(GeneratorTest, DealsTheDotAsAYellowO) {
    queue({{7, 7}, {2, 0}});
    EXPECT_EQ(generate_next_piece(4, 0), PieceKind::Dot);
    const TemplateSlot o[kPieceSlots] = {{CellCode::Yellow, 0, 0}, {CellCode::Yellow, 0, 1},
                                         {CellCode::Yellow, 1, 0}, {CellCode::Yellow, 1, 1},
                                         {CellCode::Empty, 0, 0}};
    for (int slot = 0; slot < kPieceSlots; ++slot) {
        EXPECT_EQ(NextPiece[slot].code, o[slot].code) << slot;
        EXPECT_EQ(NextPiece[slot].column_offset, o[slot].column_offset) << slot;
        EXPECT_EQ(NextPiece[slot].row_offset, o[slot].row_offset) << slot;
    }
}

// The draw of 2 after the kind trades colours only when it answers 1. Kind 1 turns from
// YellowGreen to Red, and the O keeps Yellow either way. The last two rows answer 0 and 2 and keep
// the kind's own colour.
TEST_F(GeneratorTest, LookAlikesTradeColoursOnADrawOfOne) {
    struct TradeCase {
        int kind_value;  // kit_random(6) at level 3
        int trade_draw;
        int colour;
    };
    const TradeCase cases[] = {
        {1, 1, CellCode::Red},         {2, 1, CellCode::YellowGreen}, {3, 1, CellCode::Orange},
        {4, 1, CellCode::Blue},        {5, 1, CellCode::Purple},      {0, 1, CellCode::Yellow},
        {1, 0, CellCode::YellowGreen}, {4, 2, CellCode::Orange},
    };
    for (const TradeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind_value << " draw " << c.trade_draw);
        queue({{6, c.kind_value}, {2, c.trade_draw}});
        generate_next_piece(3, 0);
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(NextPiece[slot].code, c.colour);
        EXPECT_EQ(NextPiece[4].code, CellCode::Empty);
    }
}

// At level 6 the T is dealt by 5 of 7, and then each of the four blocks takes its colour from its
// own draw of 5: 0 gives Red, 5 Blue, 2 Yellow and 3 YellowGreen. None of them is the T's own
// Purple.
TEST_F(GeneratorTest, HighLevelsPaintEachBlockButNeverPurple) {
    queue({{7, 5}, {5, 0}, {5, 5}, {5, 2}, {5, 3}});
    EXPECT_EQ(generate_next_piece(6, 0), PieceKind::T);
    EXPECT_EQ(NextPiece[0].code, CellCode::Red);
    EXPECT_EQ(NextPiece[1].code, CellCode::Blue);
    EXPECT_EQ(NextPiece[2].code, CellCode::Yellow);
    EXPECT_EQ(NextPiece[3].code, CellCode::YellowGreen);
    EXPECT_EQ(NextPiece[4].code, CellCode::Empty);
}

TEST_F(GeneratorTest, BlocksTurnToSnowWhenTheDrawIsAtMostTheLines) {
    // Five snow draws, the empty fifth slot's too: 3 and 0 are within 3 lines, 4 and 74 not.
    queue({{7, 6}, {2, 0}, {74, 3}, {74, 4}, {74, 0}, {74, 74}, {74, 0}});
    generate_next_piece(5, 3);
    EXPECT_EQ(NextPiece[0].code, CellCode::Snowball);
    EXPECT_EQ(NextPiece[1].code, CellCode::LightBlue);
    EXPECT_EQ(NextPiece[2].code, CellCode::Snowball);
    EXPECT_EQ(NextPiece[3].code, CellCode::LightBlue);
    EXPECT_EQ(NextPiece[4].code, CellCode::Empty);
}

// No draw of 74 can answer more than 74, so with 74 lines every block turns to snow.
TEST_F(GeneratorTest, EveryBlockIsSnowFromSeventyFourLines) {
    queue({{7, 1}, {2, 0}, {74, 74}, {74, 74}, {74, 74}, {74, 74}, {74, 74}});
    generate_next_piece(5, 74);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(NextPiece[slot].code, CellCode::Snowball);
    EXPECT_EQ(NextPiece[4].code, CellCode::Empty);
}

// A fixture that sets g directly, without a spawned round, so each test controls the template, the
// event and the level.
class SpawnTest : public RoundTest {
protected:
    // The template holds `kind` and the level deals from the seven kinds, one draw of 6.
    void prepare(int kind, int event = EventId::Nothing) {
        write_template(kind);
        g.next_kind = kind;
        g.level = 2;
        g.event = event;
    }
};

// The template offsets move by four columns and two rows up: the L's (2,0) lands at (6,-2), and
// its empty (2,2) lands at (6,0). The queued 6 of 6 makes the next piece an I, so NextPiece turns
// LightBlue.
TEST_F(SpawnTest, BringsTheTemplateToTheSpawnOrigin) {
    prepare(PieceKind::L);
    g.round_state = RoundState::Landed;
    queue({{6, 6}});
    spawn_piece(g, SpawnVariant::Landing);
    const PieceBlock expected[kPieceSlots] = {{CellCode::Orange, 6, -2}, {CellCode::Orange, 4, -1},
                                              {CellCode::Orange, 5, -1}, {CellCode::Orange, 6, -1},
                                              {CellCode::Empty, 6, 0}};
    for (int slot = 0; slot < kPieceSlots; ++slot) EXPECT_EQ(g.active[slot], expected[slot]);
    EXPECT_EQ(g.rotation_state, PieceKind::L);
    EXPECT_EQ(g.next_kind, PieceKind::I);
    EXPECT_EQ(NextPiece[0].code, CellCode::LightBlue);
    EXPECT_EQ(g.round_state, RoundState::Falling);
}

// reshape_draws are answers to draws of 3, asked before the generator's draw. `active` is the
// whole piece expected once the spawn is done.
struct ReshapeCase {
    const char* name;
    int event;
    int kind;
    std::vector<std::pair<int, int>> reshape_draws;
    PieceBlock active[kPieceSlots];
};

// MissingBlock empties the slot its draw names. ExtraBlock fills the fifth slot, and for an O it
// takes the cross shape. Misshapen uses two draws. The Dot keeps a single SmallYellow block under
// both events, and Dud reshapes nothing.
TEST_F(SpawnTest, ReshapesTheNewPieceByTheEvent) {
    constexpr int E = CellCode::Empty, Y = CellCode::Yellow, O = CellCode::Orange,
                  P = CellCode::Purple, B = CellCode::Blue, S = CellCode::SmallYellow;
    const ReshapeCase cases[] = {
        {"missing block", EventId::MissingBlock, PieceKind::L, {{3, 1}},
         {{O, 6, -2}, {E, 4, -1}, {O, 5, -1}, {O, 6, -1}, {E, 6, 0}}},
        {"fifth block of an L", EventId::ExtraBlock, PieceKind::L, {{3, 2}},
         {{O, 6, -2}, {O, 4, -1}, {O, 5, -1}, {O, 6, -1}, {O, 6, 0}}},
        {"fifth block of a T", EventId::ExtraBlock, PieceKind::T, {{3, 0}},
         {{P, 5, -2}, {P, 4, -1}, {P, 5, -1}, {P, 6, -1}, {P, 5, 0}}},
        {"an O takes the cross", EventId::ExtraBlock, PieceKind::O, {{3, 3}},
         {{Y, 4, -2}, {Y, 5, -1}, {Y, 5, -3}, {Y, 3, -1}, {Y, 3, -3}}},
        {"misshapen O", EventId::Misshapen, PieceKind::O, {{3, 1}, {3, 0}},
         {{E, 4, -2}, {Y, 5, -1}, {Y, 5, -3}, {Y, 3, -1}, {Y, 3, -3}}},
        {"misshapen J", EventId::Misshapen, PieceKind::J, {{3, 0}, {3, 3}},
         {{B, 4, -2}, {B, 4, -1}, {B, 5, -1}, {E, 6, -1}, {B, 4, -3}}},
        {"a Dot under ExtraBlock", EventId::ExtraBlock, PieceKind::Dot, {{3, 2}},
         {{S, 4, -2}, {E, 4, -1}, {E, 5, -2}, {E, 5, -1}, {E, 4, -2}}},
        {"a Dot that lost slot 0", EventId::Misshapen, PieceKind::Dot, {{3, 1}, {3, 0}},
         {{S, 4, -2}, {E, 4, -1}, {E, 5, -2}, {E, 5, -1}, {E, 4, -2}}},
        {"no reshaping event", EventId::Dud, PieceKind::J, {},
         {{B, 4, -2}, {B, 4, -1}, {B, 5, -1}, {B, 6, -1}, {E, 4, -3}}},
    };
    for (const ReshapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        kit.clear_calls();
        prepare(c.kind, c.event);
        std::vector<int> asked;
        // Queued first because the reshaping draws come before the generator's draw, as the
        // compared order also expects.
        for (const auto& [n, value] : c.reshape_draws) {
            kit.queue_random({n, value, 0});
            asked.push_back(n);
        }
        // The level 2 generator's draw of 6 comes last. Its answer 0 makes the next piece an O.
        queue({{6, 0}});
        asked.push_back(6);
        spawn_piece(g, SpawnVariant::Clearing);
        for (int slot = 0; slot < kPieceSlots; ++slot)
            EXPECT_EQ(g.active[slot], c.active[slot]) << "slot " << slot;
        EXPECT_EQ(draws_asked(), asked);
        EXPECT_EQ(g.rotation_state, c.kind);
    }
}

// Rows 19 to 25 are filled in every column. Only a landing spawn empties rows 20 to 24, and rows
// 19 and 25 are left in both variants.
TEST_F(SpawnTest, OnlyTheLandingSpawnEmptiesTheFallThroughRows) {
    for (SpawnVariant variant : {SpawnVariant::Landing, SpawnVariant::Clearing}) {
        const bool landing = variant == SpawnVariant::Landing;
        SCOPED_TRACE(landing ? "landing" : "clearing");
        for (int column = 0; column < kBoardColumns; ++column) fill_column(column, 19, 25);
        prepare(PieceKind::J);
        spawn_piece(g, variant);
        for (int column = 0; column < kBoardColumns; ++column) {
            EXPECT_NE(cell(column, 19), CellCode::Empty);
            for (int row = 20; row <= 24; ++row)
                EXPECT_EQ(cell(column, row) == CellCode::Empty, landing) << column << "," << row;
            EXPECT_NE(cell(column, 25), CellCode::Empty);
        }
    }
}

// The placement bound falls with the level: 20 - 2 * 3 = 14 at level 3 and 12 at level 4. At level
// 2 no item is placed, and a clearing spawn asks neither item draw.
TEST_F(SpawnTest, ReshapesThenGeneratesThenPlacesTheItem) {
    struct OrderCase {
        const char* name;
        int level;
        int event;
        SpawnVariant variant;
        std::vector<int> asked;
    };
    // The item's removal draw (8) and placement draw (20 - 2 * level) follow the generator's.
    const OrderCase cases[] = {
        {"level 2 places no item", 2, EventId::Nothing, SpawnVariant::Landing, {6}},
        {"level 3", 3, EventId::Nothing, SpawnVariant::Landing, {6, 2, 8, 14}},
        {"after a clearing", 3, EventId::Nothing, SpawnVariant::Clearing, {6, 2}},
        {"misshapen at level 3", 3, EventId::Misshapen, SpawnVariant::Landing, {3, 3, 6, 2, 8, 14}},
        {"missing block at level 4", 4, EventId::MissingBlock, SpawnVariant::Landing,
         {3, 7, 2, 8, 12}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        kit.clear_calls();
        prepare(PieceKind::T, c.event);
        g.level = c.level;
        // No removal (2) and no placement (1): the item steps end after their two draws.
        for (int n : c.asked) kit.queue_random({n, 0, 0});
        // Every queued answer is 0, so no item is removed or placed, and the row set here must
        // survive the spawn.
        g.item_row = 7;
        spawn_piece(g, c.variant);
        EXPECT_EQ(draws_asked(), c.asked);
        EXPECT_EQ(g.item_row, 7);
    }
}

// A spawn must not reset or advance the gravity count, so a piece does not gain or lose time
// toward its next fall.
TEST_F(SpawnTest, KeepsTheGravityCount) {
    prepare(PieceKind::S);
    g.gravity_counter = 12;
    spawn_piece(g, SpawnVariant::Landing);
    EXPECT_EQ(g.gravity_counter, 12);
}

// The first piece asks for no draws. It is the O one row lower than a spawned one, and the next
// piece it deals is also an O.
TEST_F(SpawnTest, TheFirstPieceIsAYellowOOneRowDownAndTheNextAnotherO) {
    place_first_piece(g);
    const PieceBlock expected[kPieceSlots] = {{CellCode::Yellow, 4, -1}, {CellCode::Yellow, 4, -2},
                                              {CellCode::Yellow, 5, -1}, {CellCode::Yellow, 5, -2},
                                              {CellCode::Empty, 0, 0}};
    for (int slot = 0; slot < kPieceSlots; ++slot) EXPECT_EQ(g.active[slot], expected[slot]);
    EXPECT_EQ(g.rotation_state, PieceKind::O);
    EXPECT_EQ(g.next_kind, PieceKind::O);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(NextPiece[slot].code, CellCode::Yellow);
    EXPECT_EQ(NextPiece[4].code, CellCode::Empty);
    EXPECT_TRUE(draws_asked().empty());
}

}  // namespace
