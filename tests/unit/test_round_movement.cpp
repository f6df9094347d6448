/*
 * Checks falling_frame, the per-frame work on a falling piece. Arrow keys move it sideways
 * according to held-key counters, Up turns it through the rotation table, and gravity and Down
 * lower it. A piece that can't go lower lands, scores, and may end the game, start the roulette
 * or, under the Bomb event, blow up. The fixture's frame() sets the four arrow counters before
 * each call, so each test states exactly which keys are held and for how long. Events such as
 * Wraparound, NoRotation, AutoSpin and ZeroGravity are set on the record beforehand and change
 * these rules.
 */
#include <algorithm>

#include "core/key_counters.h"
#include "round/movement.h"
#include "test_round_support.h"

namespace {

// One-letter aliases for the two block colours used most.
constexpr int B = CellCode::Blue;
constexpr int P = CellCode::Purple;

class MovementTest : public RoundTest {
protected:
    // Every test starts from the Falling state; the landing tests check that falling_frame leaves
    // it.
    void SetUp() override {
        RoundTest::SetUp();
        g.round_state = RoundState::Falling;
    }
    // One frame with the given keys at the given counters (all others up).
    void frame(std::initializer_list<std::pair<int, int>> keys = {}) {
        // All four arrows are zeroed first, so a key given in an earlier call is not still held; a
        // counter of 1 stands for the first frame a key is down.
        for (int key : {kKeyLeft, kKeyRight, kKeyUp, kKeyDown}) KeyCounters[key] = 0;
        for (const auto& [key, counter] : keys) KeyCounters[key] = counter;
        falling_frame(g);
    }
    // A flat T (state 60) with its nub at (column + 1, row).
    void place_t(int column, int row) {
        // Slot 0 is the nub at (column + 1, row) and slots 1 to 3 are the feet, left to right, one
        // row lower; the fifth slot stays as place leaves it.
        place({{P, column + 1, row}, {P, column, row + 1}, {P, column + 1, row + 1},
               {P, column + 2, row + 1}});
        g.rotation_state = PieceKind::T;
    }
    // Lists every slot, unused ones too, so the expected vectors have five entries and also pin
    // down where the unused slot ends up.
    std::vector<int> columns() const {
        std::vector<int> out;
        for (const PieceBlock& b : g.active) out.push_back(b.column);
        return out;
    }
    std::vector<int> rows() const {
        std::vector<int> out;
        for (const PieceBlock& b : g.active) out.push_back(b.row);
        return out;
    }
};

// ---- moving sideways -------------------------------------------------------------------

TEST_F(MovementTest, ArrowsMoveOnTheFirstFrameAndEveryNinthHeld) {
    place({{B, 5, 3}});
    struct Press {
        int key;
        int counter;
        int column;
    };
    // Moves happen at counters 1, 10, 19 and 28, once in every nine held frames after the first.
    // From column 5, left at 1 gives 4, at 2 and 9 nothing, at 10 gives 3 and at 19 gives 2; right
    // at 1 gives 3, at 3 nothing, and at 28 gives 4.
    const Press presses[] = {{kKeyLeft, 1, 4},  {kKeyLeft, 2, 4},  {kKeyLeft, 9, 4},
                             {kKeyLeft, 10, 3}, {kKeyLeft, 19, 2}, {kKeyRight, 1, 3},
                             {kKeyRight, 3, 3}, {kKeyRight, 28, 4}};
    for (const Press& p : presses) {
        frame({{p.key, p.counter}});
        EXPECT_EQ(g.active[0].column, p.column) << "key " << p.key << " counter " << p.counter;
    }
}

TEST_F(MovementTest, WallsAndFilledCellsBlockAMoveOnlyFromRowZeroDown) {
    struct BlockCase {
        const char* name;
        int key;
        PieceBlock block;
        // A filled_column of -1 means no cell is filled.
        int filled_column, filled_row;  // -1: nothing filled
        int column_after;
    };
    // Walls stop a move at any row, even above the field. Filled cells only stop it from row 0
    // down, fall-through rows included, so a block at row -1 moves freely.
    const BlockCase cases[] = {
        {"left wall", kKeyLeft, {B, 0, 5}, -1, 0, 0},
        {"right wall", kKeyRight, {B, 9, 5}, -1, 0, 9},
        {"left wall above the field", kKeyLeft, {B, 0, -1}, -1, 0, 0},
        {"cell to the left", kKeyLeft, {B, 4, 5}, 3, 5, 4},
        {"cell to the right", kKeyRight, {B, 4, 5}, 5, 5, 4},
        {"free cell", kKeyRight, {B, 4, 5}, 5, 6, 5},
        {"above the field nothing blocks", kKeyLeft, {B, 4, -1}, 3, 0, 3},
        {"in the fall-through rows", kKeyLeft, {B, 1, 22}, 0, 22, 1},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The board is cleared for each case, so a cell filled by one case can't block the next.
        std::fill(std::begin(g.board), std::end(g.board), CellCode::Empty);
        if (c.filled_column >= 0) fill(c.filled_column, c.filled_row);
        place({c.block});
        frame({{c.key, 1}});
        EXPECT_EQ(g.active[0].column, c.column_after);
    }
}

TEST_F(MovementTest, EveryUsedBlockMustBeFreeToMove) {
    // The T's feet stand at (3, 6), (4, 6) and (5, 6); the filled (2, 6) stops the left foot, and
    // with it the whole piece.
    place_t(3, 5);
    fill(2, 6);
    frame({{kKeyLeft, 1}});
    EXPECT_EQ(columns(), (std::vector<int>{4, 3, 4, 5, 0}));
    // An empty slot does not block: the same T without its left foot moves.
    g.active[1].code = CellCode::Empty;
    frame({{kKeyLeft, 1}});
    // Slots 0 to 3 each shift one column left, the emptied slot 1 included.
    EXPECT_EQ(columns(), (std::vector<int>{3, 2, 3, 4, 9}));
}

// Left is tried before right: at the left wall the left move fails and the right one goes.
TEST_F(MovementTest, BothArrowsMoveLeftThenRight) {
    place({{B, 0, 5}});
    frame({{kKeyLeft, 1}, {kKeyRight, 1}});
    EXPECT_EQ(g.active[0].column, 1);  // the wall refused the left move, the right one went
    place({{B, 5, 5}});
    fill(4, 5);
    fill(6, 5);
    frame({{kKeyLeft, 1}, {kKeyRight, 1}});
    // With (4, 5) and (6, 5) both filled, both moves fail and the block stays at column 5.
    EXPECT_EQ(g.active[0].column, 5);
}

TEST_F(MovementTest, WraparoundTakesThePieceRoundTheSides) {
    // Under Wraparound a block in column 0 moving left comes out in column 9 and one in column 1
    // goes to 0; a filled (9, 5) still blocks the wrapped move.
    g.event = EventId::Wraparound;
    place({{B, 0, 5}, {B, 1, 5}});
    frame({{kKeyLeft, 1}});
    EXPECT_EQ(columns(), (std::vector<int>{9, 0, 9, 9, 9}));
    frame({{kKeyRight, 1}});
    EXPECT_EQ(columns(), (std::vector<int>{0, 1, 0, 0, 0}));
    fill(9, 5);
    frame({{kKeyLeft, 1}});
    EXPECT_EQ(columns(), (std::vector<int>{0, 1, 0, 0, 0}));
}

// ---- turning ---------------------------------------------------------------------------

TEST_F(MovementTest, UpTurnsWithTheTableAndPlaysTheSound) {
    place_t(3, 5);
    // The turn from state 60 keeps the nub at (4, 5) and stands the feet upright in column 5, rows
    // 6, 5 and 4.
    frame({{kKeyUp, 1}});
    EXPECT_EQ(g.rotation_state, 61);
    EXPECT_EQ(columns(), (std::vector<int>{4, 5, 5, 5, 2}));
    EXPECT_EQ(rows(), (std::vector<int>{5, 6, 5, 4, -2}));
    EXPECT_EQ(plays_of(g.sounds.cue_rotate), 1);
}

TEST_F(MovementTest, ARefusedTurnKeepsStateAndPlacesButStillSounds) {
    const auto expect_refused = [this] {
        // Calls are cleared first, so plays_of counts only the sound of this frame.
        kit.clear_calls();
        // The copy lets every slot be compared after the refused turn.
        const GameRecord before = g;
        frame({{kKeyUp, 1}});
        EXPECT_EQ(g.rotation_state, before.rotation_state);
        for (int slot = 0; slot < kPieceSlots; ++slot)
            EXPECT_EQ(g.active[slot], before.active[slot]) << "slot " << slot;
        EXPECT_EQ(plays_of(g.sounds.cue_rotate), 1);
    };
    {
        SCOPED_TRACE("the right foot would turn up into a filled cell");
        place_t(3, 5);
        // The turn to 61 would carry the right foot from (5, 6) to (5, 4), which is filled here.
        fill(5, 4);
        expect_refused();
    }
    {
        SCOPED_TRACE("a T pointing right at the right wall would put a foot past it");
        // A T in state 63 with its nub at (9, 5) and its feet in column 8; turning to 60 would lay
        // the feet across columns 8 to 10.
        place({{P, 9, 5}, {P, 8, 4}, {P, 8, 5}, {P, 8, 6}});
        g.rotation_state = 63;
        expect_refused();
    }
}

TEST_F(MovementTest, ATurnMayReachUnderTheFloorButNotUnderTheLastRow) {
    // A flat I (state 72) turning to 73 stands on its third block: one block goes a row down.
    place({{CellCode::LightBlue, 5, 19}, {CellCode::LightBlue, 6, 19}, {CellCode::LightBlue, 4, 19},
           {CellCode::LightBlue, 3, 19}});
    g.rotation_state = 72;
    frame({{kKeyUp, 1}});
    EXPECT_EQ(g.rotation_state, 73);
    EXPECT_EQ(rows(), (std::vector<int>{18, 17, 19, 20, -3}));

    // The same turn on the last row would leave the board: it is refused.
    place({{CellCode::LightBlue, 5, 39}, {CellCode::LightBlue, 6, 39}, {CellCode::LightBlue, 4, 39},
           {CellCode::LightBlue, 3, 39}});
    g.rotation_state = 72;
    frame({{kKeyUp, 1}});
    EXPECT_EQ(g.rotation_state, 72);
    EXPECT_EQ(rows(), (std::vector<int>{39, 39, 39, 39, 0}));
}

TEST_F(MovementTest, OAndDotTurnToNothingButSoundAndResetTheSpin) {
    // For the O the turn changes neither the state nor the blocks, yet it plays the cue and sets
    // spin_counter back to 0.
    place({{CellCode::Yellow, 4, 3}, {CellCode::Yellow, 4, 4}, {CellCode::Yellow, 5, 3},
           {CellCode::Yellow, 5, 4}});
    g.rotation_state = PieceKind::O;
    g.spin_counter = 4;
    frame({{kKeyUp, 1}});
    EXPECT_EQ(g.rotation_state, PieceKind::O);
    EXPECT_EQ(columns(), (std::vector<int>{4, 4, 5, 5, 0}));
    EXPECT_EQ(g.spin_counter, 0);
    EXPECT_EQ(plays_of(g.sounds.cue_rotate), 1);
}

TEST_F(MovementTest, NoRotationIgnoresUp) {
    // NoRotation ignores Up entirely: no turn, no sound, and spin_counter keeps its value.
    g.event = EventId::NoRotation;
    place_t(3, 5);
    g.spin_counter = 3;
    frame({{kKeyUp, 1}});
    EXPECT_EQ(g.rotation_state, PieceKind::T);
    EXPECT_EQ(g.spin_counter, 3);
    EXPECT_EQ(plays_of(g.sounds.cue_rotate), 0);
}

TEST_F(MovementTest, AutoSpinTurnsSilentlyOnEveryNinthFrame) {
    // Under AutoSpin spin_counter counts frames: eight frames take it to 8, and the ninth resets
    // it and turns the T from 60 to 61 without the cue.
    g.event = EventId::AutoSpin;
    place_t(3, 5);
    for (int f = 1; f <= 8; ++f) frame();
    EXPECT_EQ(g.spin_counter, 8);
    EXPECT_EQ(g.rotation_state, PieceKind::T);
    frame();
    EXPECT_EQ(g.spin_counter, 0);
    EXPECT_EQ(g.rotation_state, 61);
    // Up turns at once, silently too, and restarts the count.
    for (int f = 1; f <= 4; ++f) frame();
    frame({{kKeyUp, 1}});
    EXPECT_EQ(g.rotation_state, 62);
    EXPECT_EQ(g.spin_counter, 0);
    EXPECT_EQ(plays_of(g.sounds.cue_rotate), 0);
}

// ---- gravity ---------------------------------------------------------------------------

TEST_F(MovementTest, ThePieceFallsOnTheThirtiethFrame) {
    // gravity_counter counts each frame; on the thirtieth it resets to 0 and the piece falls one
    // row.
    place({{B, 4, 3}});
    for (int f = 1; f <= 29; ++f) frame();
    EXPECT_EQ(g.gravity_counter, 29);
    EXPECT_EQ(g.active[0].row, 3);
    frame();
    EXPECT_EQ(g.gravity_counter, 0);
    EXPECT_EQ(g.active[0].row, 4);
}

TEST_F(MovementTest, DownFallsOnEveryThirdFrameHeld) {
    place({{B, 4, 3}});
    // Down falls at counters 1, 4 and 7, every third held frame, taking the block from row 3 to 6
    // and leaving gravity_counter at 0.
    for (int counter = 1; counter <= 7; ++counter) frame({{kKeyDown, counter}});
    EXPECT_EQ(g.active[0].row, 6);  // counters 1, 4 and 7
    EXPECT_EQ(g.gravity_counter, 0);
}

TEST_F(MovementTest, ZeroGravityFallsOnlyWithDown) {
    // ZeroGravity still counts gravity_counter up, to 40 here, but only a Down press lowers the
    // piece, and that press resets the counter.
    g.event = EventId::ZeroGravity;
    place({{B, 4, 3}});
    for (int f = 1; f <= 40; ++f) frame();
    EXPECT_EQ(g.active[0].row, 3);
    EXPECT_EQ(g.gravity_counter, 40);
    frame({{kKeyDown, 1}});
    EXPECT_EQ(g.active[0].row, 4);
    EXPECT_EQ(g.gravity_counter, 0);
}

// The blocks go into the slots in order, width sets board_width, and rests says whether a Down
// press lands the piece.
struct RestCase {
    const char* name;
    std::vector<PieceBlock> blocks;
    int width;
    std::vector<std::pair<int, int>> filled;
    bool rests;
};

TEST_F(MovementTest, RestsOnTheFloorOfTheMiddleColumnsOnRowTwentyFourOrOnABlock) {
    // Row 19 is a floor only for the inner columns, 1 to width - 2; the outer columns are open, so
    // blocks there fall on into the rows below. Row 24 is a floor in every column, and below it a
    // block falls until the last row, 39. A block also rests on a filled cell directly below it,
    // where row -1 looks at row 0 but row -2 sees nothing. One resting block is enough, and an
    // Empty slot never rests.
    const RestCase cases[] = {
        {"row 19, column 1", {{B, 1, 19}}, 10, {}, true},
        {"row 19, column 8", {{B, 8, 19}}, 10, {}, true},
        {"row 19, column 0 is open", {{B, 0, 19}}, 10, {}, false},
        {"row 19, column 9 is open", {{B, 9, 19}}, 10, {}, false},
        {"row 19, column 10 at width 11 is open", {{B, 10, 19}}, 11, {}, false},
        {"row 18 in the middle", {{B, 4, 18}}, 10, {}, false},
        {"row 24 anywhere", {{B, 0, 24}}, 10, {}, true},
        {"row 24 under the floor", {{B, 4, 24}}, 10, {}, true},
        {"row 23", {{B, 0, 23}}, 10, {}, false},
        {"a block below", {{B, 4, 5}}, 10, {{4, 6}}, true},
        {"a fall-through block holds an outer block up", {{B, 0, 19}}, 10, {{0, 20}}, true},
        {"row -1 over a filled row 0", {{B, 4, -1}}, 10, {{4, 0}}, true},
        {"row -2 over row -1 sees nothing", {{B, 4, -2}}, 10, {{4, 0}}, false},
        {"one block is enough", {{B, 3, 5}, {B, 4, 19}}, 10, {}, true},
        {"an empty slot does not rest", {{B, 3, 5}, {CellCode::Empty, 4, 19}}, 10, {}, false},
        {"under row 24 it rests on the last row", {{B, 0, 39}}, 10, {}, true},
        {"under row 24 it falls on", {{B, 0, 30}}, 10, {}, false},
    };
    // The board, width and state are reset for each case, and place({}) clears every slot before
    // the case's blocks are copied in.
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::fill(std::begin(g.board), std::end(g.board), CellCode::Empty);
        for (const auto& [column, row] : c.filled) fill(column, row);
        g.board_width = c.width;
        g.round_state = RoundState::Falling;
        place({});
        for (size_t slot = 0; slot < c.blocks.size(); ++slot) g.active[slot] = c.blocks[slot];
        const int row_before = g.active[0].row;
        // Down at counter 1 makes a fall due this frame, so a piece that doesn't rest moves one
        // row.
        frame({{kKeyDown, 1}});
        EXPECT_EQ(g.round_state == RoundState::Landed, c.rests);
        EXPECT_EQ(g.active[0].row, c.rests ? row_before : row_before + 1);
    }
}

TEST_F(MovementTest, TheLandingSoundsAwardsAndCountsDown) {
    // Both blocks stand on row 19 in inner columns, so this Down lands the piece.
    place({{B, 4, 19}, {B, 5, 19}});
    g.event = EventId::Dud;
    // With countdown 1, the Dud event ends on this landing and becomes Nothing.
    g.event_countdown = 1;
    frame({{kKeyDown, 1}});
    EXPECT_EQ(g.round_state, RoundState::Landed);
    EXPECT_EQ(plays_of(g.sounds.cue_land), 1);
    EXPECT_EQ(g.pieces_landed, 1);
    EXPECT_EQ(g.score, 4);
    EXPECT_EQ(g.event, EventId::Nothing);
    EXPECT_EQ(g.gravity_counter, 0);
    // The piece is not locked here: that is the Landed state's work.
    EXPECT_EQ(g.active[0].code, B);
    EXPECT_EQ(cell(4, 19), CellCode::Empty);
}

TEST_F(MovementTest, ComingToRestOnASnowmansHeadEndsTheGame) {
    // The left block stops on the floor, the right one has a head under it: still game over.
    place({{B, 4, 17}, {B, 5, 17}});
    fill(4, 18);
    fill(5, 18, CellCode::SnowmanHead);
    fill(5, 19, CellCode::SnowmanBody);
    g.item_column = 4;
    g.item_row = 17;
    frame({{kKeyDown, 1}});
    EXPECT_EQ(g.round_state, RoundState::GameOver);
    EXPECT_EQ(plays_of(g.sounds.cue_land), 1);
    EXPECT_EQ(g.pieces_landed, 1);
    EXPECT_EQ(g.score, 4);
    EXPECT_EQ(g.active[1].code, B);  // not locked, and the item (under its left block) not taken
}

TEST_F(MovementTest, ALandingOnTheItemStartsTheRoulette) {
    // With level 3 and the item at (4, 19), a landing whose block covers that cell goes to
    // Roulette instead of Landed.
    place({{B, 4, 19}});
    g.level = 3;
    g.item_column = 4;
    g.item_row = 19;
    frame({{kKeyDown, 1}});
    EXPECT_EQ(g.round_state, RoundState::Roulette);
}

// ---- the bomb --------------------------------------------------------------------------

TEST_F(MovementTest, ABombEmptiesItsSquareOnTheBoardAndVanishes) {
    g.event = EventId::Bomb;
    g.event_countdown = 2;
    // Every board cell is filled, so the piece lands at once and the emptied cells show exactly
    // what the bomb reached.
    for (int column = 0; column < kBoardColumns; ++column) fill_column(column, 0, kBoardRows - 1);
    // One block at the top left corner of the field, one over the floor of column 9.
    place({{B, 0, 0}, {B, 9, 18}});
    g.active[0].row = -1;  // the first block rests above row 0 of column 0
    frame({{kKeyDown, 1}});
    EXPECT_EQ(plays_of(g.sounds.cue_bomb), 1);
    EXPECT_EQ(plays_of(g.sounds.cue_land), 0);
    for (const PieceBlock& b : g.active) EXPECT_EQ(b.code, CellCode::Empty);
    // The bomb lands the piece like any landing, but it plays its own cue instead of the land cue
    // and empties every slot.
    EXPECT_EQ(g.round_state, RoundState::Landed);
    EXPECT_EQ(g.score, 4);
    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            // Each block clears the 3 by 3 square around it, cut at the board edges: around (0,
            // -1) that leaves columns 0 to 1 of row 0, and around (9, 18) columns 8 to 9 of rows
            // 17 to 19.
            const bool in_first = column <= 1 && row <= 0;
            const bool in_second = column >= 8 && column <= 9 && row >= 17 && row <= 19;
            EXPECT_EQ(cell(column, row) == CellCode::Empty, in_first || in_second)
                << column << "," << row;
        }
    }
}

TEST_F(MovementTest, ABombOnTheLastRowKeepsToTheBoard) {
    g.event = EventId::Bomb;
    g.event_countdown = 2;
    // Rows 37 to 39 are filled; the square around (0, 39) is cut at the left edge and at the last
    // row, so only columns 0 to 1 of rows 38 to 39 empty.
    for (int column = 0; column < kBoardColumns; ++column) fill_column(column, 37, kBoardRows - 1);
    place({{B, 0, 39}});
    frame({{kKeyDown, 1}});
    for (int column = 0; column < kBoardColumns; ++column)
        for (int row = 37; row < kBoardRows; ++row)
            EXPECT_EQ(cell(column, row) == CellCode::Empty, column <= 1 && row >= 38)
                << column << "," << row;
}

// Under the bomb a landing on the item cell stays Landed and leaves the item at row 19.
TEST_F(MovementTest, ABombNeverTakesTheItem) {
    g.event = EventId::Bomb;
    g.event_countdown = 2;
    g.level = 3;
    place({{B, 4, 19}});
    g.item_column = 4;
    g.item_row = 19;
    frame({{kKeyDown, 1}});
    EXPECT_EQ(g.round_state, RoundState::Landed);
    EXPECT_EQ(g.item_row, 19);
}

}  // namespace
