/*
 * Drives roulette_step frame by frame from a prepared board, piece and pending item event. For 239
 * steps the round stays in Roulette, the shown event flickers within ExtraBlock to MissingBlock,
 * and the board and piece wait. The 240th step returns to Landed with the item's event in force.
 * The other tests check the countdown an event starts with and how count_down_event lowers it.
 */
#include "progress/events.h"
#include "progress/roulette.h"
#include "progress_test_support.h"

namespace {

using Roulette = ProgressTest;
using namespace EventId;

struct FlickerCase {
    int counter;
    int event;
};

TEST_F(Roulette, RunsTwoHundredFortyFramesFlickeringThenResolvesTheItemsEvent) {
    // The shown event is pinned only at these counters; between them it need only stay in range.
    // Rows must be in increasing counter order, or next stops early and the check after the loop
    // fails.
    const FlickerCase flicker[] = {
        {1, ExtraBlock},    {9, ExtraBlock}, {10, Dud},         {19, Dud},
        {20, MissingBlock}, {29, MissingBlock}, {30, ExtraBlock}, {130, Dud},
        {230, MissingBlock}, {239, MissingBlock},
    };
    g.level = 6;
    g.round_state = RoundState::Roulette;
    g.roulette_counter = 0;
    g.item_column = 4;
    g.item_row = 17;
    g.item_event = Paint;
    g.event = AutoSpin;  // whatever was in force is replaced
    g.event_countdown = 2;
    // At the end both this Red cell and the Blue piece are expected to be Orange, and the paint
    // cue is expected after the start cue.
    set_cell(g, 0, 19, CellCode::Red);
    g.active[0] = {CellCode::Blue, 4, 17};

    const FlickerCase* next = std::begin(flicker);
    for (int frame = 1; frame < 240; ++frame) {
        roulette_step(g);
        ASSERT_EQ(g.roulette_counter, frame);
        ASSERT_EQ(g.round_state, RoundState::Roulette);
        ASSERT_EQ(g.item_row, kNoItemRow);
        ASSERT_GE(g.event, ExtraBlock);
        ASSERT_LE(g.event, MissingBlock);
        if (next != std::end(flicker) && next->counter == frame) {
            EXPECT_EQ(g.event, next->event) << frame;
            ++next;
        }
        // Only the first frame sounds.
        ASSERT_EQ(played(), std::vector<int>{g.sounds.cue_roulette_start}) << frame;
    }
    EXPECT_EQ(next, std::end(flicker));
    // The landed piece waits untouched through the roulette.
    EXPECT_EQ(g.active[0].code, CellCode::Blue);
    EXPECT_EQ(g.active[0].row, 17);
    EXPECT_EQ(cell_at(g, 0, 19), CellCode::Red);

    roulette_step(g);
    EXPECT_EQ(g.roulette_counter, 240);
    EXPECT_EQ(g.round_state, RoundState::Landed);
    EXPECT_EQ(g.event, Paint);
    EXPECT_EQ(g.event_countdown, 1);
    EXPECT_EQ(cell_at(g, 0, 19), CellCode::Orange);
    EXPECT_EQ(g.active[0].code, CellCode::Orange);
    EXPECT_EQ(played(), (std::vector<int>{g.sounds.cue_roulette_start, g.sounds.cue_paint}));
}

// From the last roulette frame, an ExtraBlock item starts with countdown 2, where Paint started
// with 1. By the countdown table, it is still in force after the first count_down_event and ends
// on the second.
TEST_F(Roulette, ALastingEventGetsTwoLandings) {
    g.round_state = RoundState::Roulette;
    g.roulette_counter = 239;
    g.item_event = ExtraBlock;
    roulette_step(g);
    EXPECT_EQ(g.event, ExtraBlock);
    EXPECT_EQ(g.event_countdown, 2);
    EXPECT_EQ(g.round_state, RoundState::Landed);
}

struct CountdownCase {
    int event, countdown;
    int event_after, countdown_after;
};

// Each call takes one off the countdown, and reaching 0 ends the event as Nothing. At or below 0
// the countdown keeps falling and any event is set to Nothing, as Dud at -3 shows; no sound plays.
TEST_F(Roulette, TheCountdownEndsTheEventAtZeroAndRunsOnBelow) {
    const CountdownCase cases[] = {
        {ExtraBlock, 2, ExtraBlock, 1}, {ExtraBlock, 1, Nothing, 0}, {Bomb, 1, Nothing, 0},
        {Nothing, 0, Nothing, -1},      {Nothing, -5, Nothing, -6},  {Dud, -3, Nothing, -4},
    };
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << " countdown " << c.countdown);
        g.event = c.event;
        g.event_countdown = c.countdown;
        count_down_event(g);
        EXPECT_EQ(g.event, c.event_after);
        EXPECT_EQ(g.event_countdown, c.countdown_after);
    }
    EXPECT_TRUE(played().empty());
}

}  // namespace
