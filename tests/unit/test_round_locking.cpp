/*
 * Checks what happens once a piece has landed and while full lines clear. landed_step either ends
 * the game, or locks the piece and spawns the next one, or records the full rows and columns and
 * starts the clearing. snowman_pass pairs and parts snowball halves, and clearing_frame runs a
 * timed sequence: it empties the lines at frame 60, drops and scores rows at frame 90, checks for
 * an emptied board at 120 and spawns at 140. LockingTest writes a J template and starts in Landed,
 * so every spawn gives a known piece. set_lines and run_clearing_to let the clearing tests start
 * straight from Clearing, with no landing.
 */
#include <algorithm>
#include <string>

#include "round/clearing.h"
#include "round/locking.h"
#include "round/piece_templates.h"
#include "round/snowmen.h"
#include "test_round_support.h"

namespace {

// One-letter aliases keep the block lists and snowman columns below short enough to read as
// layouts.
constexpr int B = CellCode::Blue;
constexpr int R = CellCode::Red;
constexpr int E = CellCode::Empty;
constexpr int Ball = CellCode::Snowball;
constexpr int Head = CellCode::SnowmanHead;
constexpr int Body = CellCode::SnowmanBody;

class LockingTest : public RoundTest {
protected:
    // The J template together with next_kind J makes the spawned piece predictable: after a lock
    // its first block is Blue at row -2, as the spawn test checks.
    void SetUp() override {
        RoundTest::SetUp();
        write_template(PieceKind::J);
        g.next_kind = PieceKind::J;
        g.round_state = RoundState::Landed;
    }
    // Copies the fixed slot arrays into vectors so a whole record compares in one EXPECT_EQ.
    std::vector<int> full_rows() const { return {std::begin(g.full_rows), std::end(g.full_rows)}; }
    std::vector<int> full_columns() const {
        return {std::begin(g.full_columns), std::end(g.full_columns)};
    }
    // Records these full rows and columns for the clearing, every other slot empty.
    void set_lines(std::vector<int> rows, std::vector<int> columns = {}) {
        // Slots beyond the given lists get kNoLine, so no entry left from an earlier landing
        // reaches clearing_frame.
        for (int k = 0; k < kLineSlots; ++k) {
            g.full_rows[k] = k < static_cast<int>(rows.size()) ? rows[k] : kNoLine;
            g.full_columns[k] = k < static_cast<int>(columns.size()) ? columns[k] : kNoLine;
        }
        // Starting in Clearing lets clearing_frame run with no landed_step before it.
        g.round_state = RoundState::Clearing;
    }
    // Calls clearing_frame until clear_counter has reached counter, so a test can stop just before
    // a timed step and then check that step with one more call.
    void run_clearing_to(int counter) {
        while (g.clear_counter < counter) clearing_frame(g);
    }
};

// ---- landed_step -----------------------------------------------------------------------

TEST_F(LockingTest, ABlockAboveTheFieldEndsTheGameUnlocked) {
    // Row 0 lacks only column 9, so locking the block at (9, 0) would complete it; the cell
    // staying empty shows that the block above the field ends the game before anything is locked.
    fill_row(0, 0, 8);
    place({{B, 9, 0}, {B, 9, -1}});
    landed_step(g);
    EXPECT_EQ(g.round_state, RoundState::GameOver);
    EXPECT_EQ(cell(9, 0), E);
    EXPECT_EQ(g.active[0].code, B);
    EXPECT_EQ(g.active[1].code, B);
    // No draws are asked, so no next piece is spawned.
    EXPECT_TRUE(draws_asked().empty());
}

TEST_F(LockingTest, LocksThePieceAndSpawnsWhenNothingIsFull) {
    // The lock skips the Empty third slot, so (6, 19) stays empty.
    place({{R, 4, 19}, {R, 5, 19}, {E, 6, 19}});
    fill(3, 22);
    landed_step(g);
    EXPECT_EQ(cell(4, 19), R);
    EXPECT_EQ(cell(5, 19), R);
    EXPECT_EQ(cell(6, 19), E);
    EXPECT_EQ(cell(3, 22), E);  // the landing spawn emptied the fall-through rows
    EXPECT_EQ(g.round_state, RoundState::Falling);
    EXPECT_EQ(g.active[0].code, B);  // the J of the template
    EXPECT_EQ(g.active[0].row, -2);
    EXPECT_EQ(full_rows(), (std::vector<int>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(full_columns(), (std::vector<int>{-1, -1, -1, -1, -1}));
}

TEST_F(LockingTest, FullColumnsScoreAtOnceNewestFirst) {
    // Columns 2 and 5 hold blocks in rows 1 to 19, so the two blocks at row 0 complete both.
    fill_column(2, 1, 19);
    fill_column(5, 1, 19);
    place({{R, 2, 0}, {R, 5, 0}});
    landed_step(g);
    EXPECT_EQ(full_columns(), (std::vector<int>{5, 2, -1, -1, -1}));
    EXPECT_EQ(full_rows(), (std::vector<int>{-1, -1, -1, -1, -1}));
    // Columns score inside landed_step, two of them 2000 here, while rows only score at clearing
    // frame 90, 100 a row in the tests below.
    EXPECT_EQ(g.score, 2000);
    EXPECT_EQ(g.lines, 2);
    EXPECT_EQ(g.round_state, RoundState::Clearing);
    EXPECT_EQ(g.clear_counter, 1);  // the first clearing frame ran in the same step
}

TEST_F(LockingTest, FullRowsAreRecordedLowestFirstAndScoreLater) {
    // Rows 12, 17 and 19 lack column 9, which the piece fills; row 15 is full already and is
    // recorded too, so the search covers the field and not only the piece's rows.
    for (int row : {12, 17, 19}) fill_row(row, 0, 8);
    fill_row(15, 0, 9);
    place({{R, 9, 12}, {R, 9, 17}, {R, 9, 19}});
    landed_step(g);
    // Lowest first means the largest row number first: 19, 17, 15, 12, then one unused slot.
    EXPECT_EQ(full_rows(), (std::vector<int>{19, 17, 15, 12, -1}));
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.round_state, RoundState::Clearing);
}

TEST_F(LockingTest, TheOldestOfMoreThanFiveFullRowsIsForgotten) {
    // Rows 13 to 18 are full before the lock, six rows for five slots; the record fills from the
    // bottom, so row 13 finds no slot left.
    for (int row = 13; row <= 18; ++row) fill_row(row, 0, 9);
    place({{R, 4, 19}});
    landed_step(g);
    EXPECT_EQ(full_rows(), (std::vector<int>{18, 17, 16, 15, 14}));
}

TEST_F(LockingTest, AtWidthElevenARowNeedsElevenBlocks) {
    // At width 11, row 19 reaches only ten blocks with the piece's (9, 19), while row 18 gets its
    // eleventh at column 10.
    g.board_width = 11;
    fill_row(19, 0, 8);
    fill_row(18, 0, 9);
    place({{R, 9, 19}, {R, 10, 18}});
    landed_step(g);
    EXPECT_EQ(full_rows(), (std::vector<int>{18, -1, -1, -1, -1}));
}

// ---- snowmen ---------------------------------------------------------------------------

struct SnowCase {
    const char* name;
    // Field rows end at 19, so the last two entries of each list, rows 20 and 21, lie under the
    // field.
    std::vector<int> before;  // column 3 from row 15 down to row 21
    std::vector<int> after;
    // PairAndPart both pairs balls and turns lone halves back into balls; PartOnly does only the
    // second, as the last case shows.
    SnowmanPairing pairing;
};

// Cases read top to bottom. A ball with a ball directly below becomes a head over a body, and
// pairing goes from the top, so three balls leave the lowest one a ball. A row-19 ball may take
// its partner from row 20, but cells under the field never start a pair. A body with no head
// above, or a head with no body below, turns back into a ball.
TEST_F(LockingTest, SnowballsPairAndLoneHalvesPart) {
    const SnowCase cases[] = {
        {"two stacked balls", {E, E, Ball, Ball, E, E, E}, {E, E, Head, Body, E, E, E},
         SnowmanPairing::PairAndPart},
        {"three stacked balls", {E, E, Ball, Ball, Ball, E, E}, {E, E, Head, Body, Ball, E, E},
         SnowmanPairing::PairAndPart},
        {"four make two snowmen", {E, E, Ball, Ball, Ball, Ball, E},
         {E, E, Head, Body, Head, Body, E}, SnowmanPairing::PairAndPart},
        {"a ball in row 19 pairs with one under the field", {E, E, E, E, Ball, Ball, E},
         {E, E, E, E, Head, Body, E}, SnowmanPairing::PairAndPart},
        {"balls under the field are not looked at", {E, E, E, E, E, Ball, Ball},
         {E, E, E, E, E, Ball, Ball}, SnowmanPairing::PairAndPart},
        {"a body without head", {E, E, E, B, Body, E, E}, {E, E, E, B, Ball, E, E},
         SnowmanPairing::PairAndPart},
        {"a head without body", {E, E, Head, B, E, E, E}, {E, E, Ball, B, E, E, E},
         SnowmanPairing::PairAndPart},
        {"a snowman stays", {E, E, Head, Body, E, E, E}, {E, E, Head, Body, E, E, E},
         SnowmanPairing::PairAndPart},
        {"parting alone pairs nothing", {E, E, Ball, Ball, Head, E, E},
         {E, E, Ball, Ball, Ball, E, E}, SnowmanPairing::PartOnly},
    };
    // Every case rewrites all seven cells of column 3, so nothing from the previous case stays in
    // view.
    for (const SnowCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < c.before.size(); ++i) fill(3, 15 + static_cast<int>(i), c.before[i]);
        snowman_pass(g, c.pairing);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(cell(3, 15 + static_cast<int>(i)), c.after[i]) << "row " << 15 + i;
    }
}

// Column 10 lies outside the playing columns and rows 20 and 21 under the field, so neither pair
// of balls is touched.
TEST_F(LockingTest, TheSnowmanPassKeepsToThePlayingColumnsAndField) {
    fill(10, 18, Ball);
    fill(10, 19, Ball);
    fill(2, 20, Ball);
    fill(2, 21, Ball);
    fill(4, 0, Body);  // a body in row 0 has no cell above it to look from
    snowman_pass(g, SnowmanPairing::PairAndPart);
    EXPECT_EQ(cell(10, 18), Ball);
    EXPECT_EQ(cell(2, 20), Ball);
    EXPECT_EQ(cell(4, 0), Body);
}

// The lock writes the ball at (6, 18) above the ball already at (6, 19), and the snowman pass in
// landed_step pairs them.
TEST_F(LockingTest, TheLockPairsTheBallsItBrings) {
    fill(6, 19, Ball);
    place({{Ball, 6, 18}});
    landed_step(g);
    EXPECT_EQ(cell(6, 18), Head);
    EXPECT_EQ(cell(6, 19), Body);
}

// ---- clearing_frame --------------------------------------------------------------------

TEST_F(LockingTest, NothingChangesBeforeFrameSixtyThenTheLinesEmpty) {
    // Rows 18 and 19 are full and column 0 is filled from row 0 to 17, so that column is full as
    // well; the block at (5, 17) lies outside every line.
    for (int row : {18, 19}) fill_row(row, 0, 9);
    fill_column(0, 0, 17);
    fill(5, 17);
    set_lines({19, 18}, {0});
    // A full copy of the record, so the board can be compared cell by cell after 59 frames.
    const GameRecord before = g;
    run_clearing_to(59);
    EXPECT_TRUE(std::equal(std::begin(g.board), std::end(g.board), std::begin(before.board)));
    EXPECT_EQ(plays_of(g.sounds.cue_lines_vanish), 0);
    clearing_frame(g);
    EXPECT_EQ(plays_of(g.sounds.cue_lines_vanish), 1);
    for (int row = 0; row < kFieldRows; ++row) EXPECT_EQ(cell(0, row), E) << row;
    for (int column = 0; column < 10; ++column) {
        EXPECT_EQ(cell(column, 18), E);
        EXPECT_EQ(cell(column, 19), E);
    }
    EXPECT_EQ(cell(5, 17), B);  // nothing moves yet
    // Rows score at frame 90, not when they vanish.
    EXPECT_EQ(g.score, 0);
}

TEST_F(LockingTest, FullRowsDropAndScoreAtFrameNinety) {
    // Rows 16 to 19 full, row 15 partly filled: after the drop the old row 15 lies on row 19.
    for (int row = 16; row <= 19; ++row) fill_row(row, 0, 9);
    fill(2, 15, R);
    fill(7, 15, R);
    set_lines({19, 18, 17, 16});
    run_clearing_to(89);
    // Four rows score 400 at frame 90, 100 each.
    EXPECT_EQ(g.score, 0);
    clearing_frame(g);
    EXPECT_EQ(g.score, 400);
    EXPECT_EQ(g.lines, 4);
    for (int column = 0; column < 10; ++column)
        for (int row = 0; row < kFieldRows; ++row)
            EXPECT_EQ(cell(column, row), row == 19 && (column == 2 || column == 7) ? R : E)
                << column << "," << row;
}

TEST_F(LockingTest, SeparateFullRowsDropTheirOwnStretches) {
    // Full rows 10 and 15; marks in rows 9, 12 and 16 in column 3.
    fill_row(10, 0, 9);
    fill_row(15, 0, 9);
    // Row 9 lies above both full rows, row 12 above only row 15 and row 16 below both, so the
    // marks fall two rows, one row and none.
    fill(3, 9, R);
    fill(3, 12, CellCode::Orange);
    fill(3, 16, CellCode::Purple);
    set_lines({15, 10});
    run_clearing_to(90);
    EXPECT_EQ(cell(3, 11), R);                 // two rows down
    EXPECT_EQ(cell(3, 13), CellCode::Orange);  // one row down
    EXPECT_EQ(cell(3, 16), CellCode::Purple);  // below both: stays
    // Counting filled cells shows that the cleared rows are empty and that no mark stayed behind
    // at its old place.
    int filled = 0;
    for (int column = 0; column < 10; ++column)
        for (int row = 0; row < kFieldRows; ++row) filled += cell(column, row) != E;
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(g.score, 200);
}

TEST_F(LockingTest, AStackReachingTheTopDropsWholeAndLeavesTheTopRowEmpty) {
    // Where players are when a row clears: the stack's top blocks in rows 0 and 1.
    fill_row(19, 0, 9);
    fill(3, 0, CellCode::Orange);
    fill(3, 1, CellCode::Purple);
    set_lines({19});
    run_clearing_to(90);
    // Nothing lies above row 0 to move into it, so after the one-row drop it is empty.
    EXPECT_EQ(cell(3, 0), E);
    EXPECT_EQ(cell(3, 1), CellCode::Orange);
    EXPECT_EQ(cell(3, 2), CellCode::Purple);
    int filled = 0;
    for (int column = 0; column < 10; ++column)
        for (int row = 0; row < kFieldRows; ++row) filled += cell(column, row) != E;
    EXPECT_EQ(filled, 2);  // moved, not copied
}

// Under ZeroGravity the full row still empties at frame 60, but nothing above it falls and neither
// score nor lines are counted.
TEST_F(LockingTest, UnderZeroGravityFullRowsVanishWithoutDropOrScore) {
    g.event = EventId::ZeroGravity;
    fill_row(19, 0, 9);
    fill(4, 18, R);
    set_lines({19});
    run_clearing_to(90);
    EXPECT_EQ(cell(4, 18), R);
    EXPECT_EQ(cell(4, 19), E);
    EXPECT_EQ(g.score, 0);
    EXPECT_EQ(g.lines, 0);
}

TEST_F(LockingTest, FrameNinetyPartsASnowmanWhoseBodyWasCleared) {
    // Row 18 is made full from columns 0 to 3 and 5 to 9 plus the body at column 4, and only row
    // 18 is cleared; with zero gravity the head at (4, 17) is left with nothing below it.
    fill_row(19, 0, 9);
    fill(4, 17, Head);
    fill(4, 18, Body);
    fill_row(18, 5, 9);
    fill_row(18, 0, 3);
    set_lines({18});
    g.event = EventId::ZeroGravity;  // the head stays where it was, its body is gone
    run_clearing_to(89);
    EXPECT_EQ(cell(4, 17), Head);
    clearing_frame(g);
    // The snowman pass at frame 90 parts the lone head back into a ball.
    EXPECT_EQ(cell(4, 17), Ball);
}

TEST_F(LockingTest, AnEmptiedBoardEarnsTheBonusAtFrameOneHundredTwenty) {
    // Row 19 is the only filled row, so after the drop at frame 90 the board is empty.
    fill_row(19, 0, 9);
    set_lines({19});
    run_clearing_to(119);
    EXPECT_EQ(g.score, 100);
    clearing_frame(g);
    // The empty board adds 42 to the 100 already scored and plays the all-clear cue; the same
    // frame writes a Red block at column 1, row 10.
    EXPECT_EQ(g.score, 142);
    EXPECT_EQ(plays_of(g.sounds.cue_all_clear), 1);
    EXPECT_EQ(cell(1, 10), R);
}

TEST_F(LockingTest, FrameOneHundredFortySpawnsAndKeepsTheFallThroughRows) {
    fill_row(19, 0, 9);
    fill(0, 20, R);
    fill(6, 5, R);  // keeps the board from being empty
    set_lines({19});
    // Even with level 3 and an item row set, the spawn at frame 140 asks only for the two draws
    // checked below.
    g.level = 3;
    g.item_row = 7;
    run_clearing_to(139);
    EXPECT_EQ(g.round_state, RoundState::Clearing);
    clearing_frame(g);
    EXPECT_EQ(g.round_state, RoundState::Falling);
    EXPECT_EQ(g.active[0].row, -2);
    // The fall-through cell (0, 20) survives this spawn, unlike the landing spawn in
    // LocksThePieceAndSpawnsWhenNothingIsFull.
    EXPECT_EQ(cell(0, 20), R);
    EXPECT_EQ(draws_asked(), (std::vector<int>{6, 2}));  // no item draws after a clearing
}

}  // namespace
