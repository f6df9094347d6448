/*
 * Tests draw_playfield by the order and values of the drawing calls it records. It draws the
 * background, one filled black box for the field and the frame lines. Then come the locked cells
 * column by column from the top, the active piece's blocks with their bomb marks, and last the
 * item marker. The board is stored column-major, and the cell at column c, row r is drawn at (40 +
 * 20c, 40 + 20r) at half scale. In a game-over round the call also advances gameover_wobble once
 * for each swaying snowman cell.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "view/playfield.h"
#include "view_test_support.h"

namespace {

struct Line {
    int x1, y1, x2, y2;
    bool operator==(const Line&) const = default;
};

// Lets gtest print a Line when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ")";
}

// Column-major: each column owns kBoardRows consecutive entries, so (3, 7) lands at index
// 3·kBoardRows + 7.
void put(GameRecord& g, int column, int row, int code) { g.board[kBoardRows * column + row] = code; }

class PlayfieldTest : public RecordingTest {
protected:
    // Every picture after the background: cells, piece, bomb marks and the item marker.
    std::vector<Drawn> pictures_over_the_well() {
        std::vector<Drawn> all = drawn_images(kit);
        return {all.begin() + 1, all.end()};
    }
    // Board cells, piece blocks and marks are all drawn at half scale with transparency on.
    Drawn cell(int code, double x, double y) { return {g.pictures.cell[code], x, y, 0.5, 0, 1}; }
    Drawn item_at(double x, double y) { return {g.pictures.item, x, y, 0.5, 0, 1}; }
};

// ---- Background, field and frame ----

struct FrameCase {
    const char* name;
    int width;
    int event;
    int field_right;
    std::vector<Line> lines;
};

// The field box spans x 30 to 30 + 20·width (230 at width 10, 250 at width 11) and y 30 to 430.
// Lines come in three passes one pixel apart, each drawing top, left wall, right wall and bottom
// in that order. Wraparound drops both walls from every pass, and the bottom line keeps the same x
// span at either width.
const FrameCase kFrameCases[] = {
    {"width10", 10, EventId::Nothing, 230,
     {{29, 29, 231, 29}, {29, 29, 29, 431}, {229, 29, 229, 431}, {49, 429, 211, 429},
      {30, 30, 230, 30}, {30, 30, 30, 430}, {230, 30, 230, 430}, {50, 430, 210, 430},
      {31, 31, 229, 31}, {31, 31, 31, 429}, {231, 31, 231, 429}, {51, 431, 209, 431}}},
    {"width11", 11, EventId::Nothing, 250,
     {{29, 29, 251, 29}, {29, 29, 29, 431}, {249, 29, 249, 431}, {49, 429, 211, 429},
      {30, 30, 250, 30}, {30, 30, 30, 430}, {250, 30, 250, 430}, {50, 430, 210, 430},
      {31, 31, 249, 31}, {31, 31, 31, 429}, {251, 31, 251, 429}, {51, 431, 209, 431}}},
    {"width10_wraparound", 10, EventId::Wraparound, 230,
     {{29, 29, 231, 29}, {49, 429, 211, 429},
      {30, 30, 230, 30}, {50, 430, 210, 430},
      {31, 31, 229, 31}, {51, 431, 209, 431}}},
    {"width11_wraparound", 11, EventId::Wraparound, 250,
     {{29, 29, 251, 29}, {49, 429, 211, 429},
      {30, 30, 250, 30}, {50, 430, 210, 430},
      {31, 31, 249, 31}, {51, 431, 209, 431}}},
    // Any other event keeps the walls.
    {"width10_bomb", 10, EventId::Bomb, 230,
     {{29, 29, 231, 29}, {29, 29, 29, 431}, {229, 29, 229, 431}, {49, 429, 211, 429},
      {30, 30, 230, 30}, {30, 30, 30, 430}, {230, 30, 230, 430}, {50, 430, 210, 430},
      {31, 31, 229, 31}, {31, 31, 31, 429}, {231, 31, 231, 429}, {51, 431, 209, 431}}},
};

class PlayfieldFrame : public PlayfieldTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PlayfieldFrame, BackgroundThenBlackFieldThenFrameLinesInOrder) {
    const FrameCase& c = GetParam();
    g.board_width = c.width;
    g.event = c.event;
    draw_playfield(g);

    const std::vector<KitCall>& calls = kit.calls();
    // Two calls come before the lines, the background and the field box, so the line loop reads
    // from index 2.
    ASSERT_GE(calls.size(), 2u + c.lines.size());
    const KitCall& background = calls[0];
    EXPECT_EQ(background.kind, KitCall::Kind::DrawImage);
    EXPECT_EQ((Drawn{background.handle, background.x, background.y, background.scale,
                     background.angle, background.transparent}),
              (Drawn{g.pictures.background, 320, 240, 1.0, 0, 0}));

    const KitCall& field = calls[1];
    EXPECT_EQ(field.kind, KitCall::Kind::DrawBox);
    EXPECT_EQ((Line{field.x1, field.y1, field.x2, field.y2}), (Line{30, 30, c.field_right, 430}));
    EXPECT_EQ(field.filled, 1);
    EXPECT_EQ(kit_color_red(field.color), 0);
    EXPECT_EQ(kit_color_green(field.color), 0);
    EXPECT_EQ(kit_color_blue(field.color), 0);

    std::vector<Line> lines;
    for (size_t i = 0; i < c.lines.size(); ++i) {
        const KitCall& l = calls[2 + i];
        ASSERT_EQ(l.kind, KitCall::Kind::DrawLine) << "call " << 2 + i;
        EXPECT_EQ(l.thickness, 1);
        EXPECT_EQ(kit_color_red(l.color), 120);
        EXPECT_EQ(kit_color_green(l.color), 150);
        EXPECT_EQ(kit_color_blue(l.color), 180);
        lines.push_back({l.x1, l.y1, l.x2, l.y2});
    }
    EXPECT_EQ(lines, c.lines);
    // No other line or box appears anywhere in the calls, not even after the cells.
    EXPECT_EQ(calls_of(kit, KitCall::Kind::DrawLine).size(), c.lines.size());
    EXPECT_EQ(calls_of(kit, KitCall::Kind::DrawBox).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Widths, PlayfieldFrame, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Locked cells ----

TEST_F(PlayfieldTest, LockedCellsColumnByColumnTopToBottomThenItemMarker) {
    put(g, 0, 0, CellCode::Red);
    put(g, 0, 19, CellCode::Snowball);
    put(g, 3, 7, CellCode::SnowmanHead);
    put(g, 3, 8, CellCode::SnowmanBody);
    put(g, 9, 2, CellCode::SmallYellow);
    g.item_column = 5;
    g.item_row = 12;
    draw_playfield(g);

    // Column 0 is drawn before columns 3 and 9, each top to bottom: (3, 7) at (100, 180) and (9,
    // 2) at (220, 80). The item marker at column 5, row 12 is drawn last, at (140, 280).
    EXPECT_EQ(pictures_over_the_well(),
              (std::vector<Drawn>{cell(CellCode::Red, 40, 40), cell(CellCode::Snowball, 40, 420),
                                  cell(CellCode::SnowmanHead, 100, 180),
                                  cell(CellCode::SnowmanBody, 100, 200),
                                  cell(CellCode::SmallYellow, 220, 80), item_at(140, 280)}));
}

TEST_F(PlayfieldTest, EveryCellCodeDrawsItsOwnPicture) {
    // Each code goes into column 0 at its own row, so code k is expected at y = 40 + 20k.
    for (int code = CellCode::Red; code <= CellCode::SnowmanBody; ++code) put(g, 0, code, code);
    draw_playfield(g);

    std::vector<Drawn> expected;
    for (int code = CellCode::Red; code <= CellCode::SnowmanBody; ++code)
        expected.push_back(cell(code, 40, 40 + 20 * code));
    // The marker is drawn even at the record's default item position, here (40, 840), that is row
    // 40 by the 40 + 20r rule.
    expected.push_back(item_at(40, 840));
    EXPECT_EQ(pictures_over_the_well(), expected);
}

TEST_F(PlayfieldTest, FallThroughRowsAndCodesWithoutPictureAreNotDrawn) {
    // Rows from kFieldRows up to kBoardRows are stored but never drawn, and codes with no picture
    // (CellCode::Count and -1) are skipped.
    for (int row = kFieldRows; row < kBoardRows; ++row) put(g, 2, row, CellCode::Blue);
    put(g, 4, 5, CellCode::Count);  // no such code
    put(g, 5, 5, -1);
    draw_playfield(g);

    EXPECT_EQ(pictures_over_the_well(), (std::vector<Drawn>{item_at(40, 840)}));
}

TEST_F(PlayfieldTest, EleventhColumnIsDrawnOnlyAtWidthEleven) {
    put(g, 10, 19, CellCode::Purple);

    // At the record's default width, column 10 is not drawn.
    draw_playfield(g);
    EXPECT_EQ(pictures_over_the_well(), (std::vector<Drawn>{item_at(40, 840)}));

    kit.clear_calls();
    g.board_width = 11;
    draw_playfield(g);
    // Column 10 sits at x = 40 + 20·10 = 240.
    EXPECT_EQ(pictures_over_the_well(),
              (std::vector<Drawn>{cell(CellCode::Purple, 240, 420), item_at(40, 840)}));
}

TEST_F(PlayfieldTest, AWidthBeyondTheBoardDrawsOnlyStoredColumns) {
    put(g, kBoardColumns - 1, 0, CellCode::Orange);
    // A width past kBoardColumns still draws only the columns the board stores, the last one at x
    // 420.
    g.board_width = kBoardColumns + 5;
    draw_playfield(g);

    EXPECT_EQ(pictures_over_the_well(),
              (std::vector<Drawn>{cell(CellCode::Orange, 420, 40), item_at(40, 840)}));
}

// ---- Active piece, bomb marks, item marker ----

TEST_F(PlayfieldTest, PieceSlotsInOrderAfterTheBoardIncludingAboveTheWell) {
    put(g, 0, 19, CellCode::Red);
    // Slot 1 is Empty and skipped. Rows outside the well still draw: row -2 at y 0, row -1 at y
    // 20, and row 22 at y 480, below the field.
    g.active[0] = {CellCode::LightBlue, 4, -2};
    g.active[1] = {CellCode::Empty, 5, 3};
    g.active[2] = {CellCode::LightBlue, 5, -1};
    g.active[3] = {CellCode::LightBlue, 6, 0};
    g.active[4] = {CellCode::Snowball, 7, 22};
    g.item_column = 4;
    g.item_row = -2;
    draw_playfield(g);

    EXPECT_EQ(pictures_over_the_well(),
              (std::vector<Drawn>{cell(CellCode::Red, 40, 420),
                                  cell(CellCode::LightBlue, 120, 0),
                                  cell(CellCode::LightBlue, 140, 20),
                                  cell(CellCode::LightBlue, 160, 40),
                                  cell(CellCode::Snowball, 180, 480),
                                  // The marker lies over the piece block on its cell.
                                  item_at(120, 0)}));
}

TEST_F(PlayfieldTest, BombMarkFollowsEachDrawnBlockOnlyWhileBombIsActive) {
    // Under Bomb, each drawn block is followed at once by a bomb mark at its own position, and the
    // Empty slot gets neither. Under any other event, here Wraparound, there are no marks.
    g.active[0] = {CellCode::Purple, 3, 1};
    g.active[1] = {CellCode::Empty, 4, 1};
    g.active[2] = {CellCode::Purple, 4, 2};
    const Drawn mark1{g.pictures.bomb_mark, 100, 60, 0.5, 0, 1};
    const Drawn mark2{g.pictures.bomb_mark, 120, 80, 0.5, 0, 1};

    g.event = EventId::Bomb;
    draw_playfield(g);
    EXPECT_EQ(pictures_over_the_well(),
              (std::vector<Drawn>{cell(CellCode::Purple, 100, 60), mark1,
                                  cell(CellCode::Purple, 120, 80), mark2, item_at(40, 840)}));

    kit.clear_calls();
    g.event = EventId::Wraparound;
    draw_playfield(g);
    EXPECT_EQ(pictures_over_the_well(),
              (std::vector<Drawn>{cell(CellCode::Purple, 100, 60),
                                  cell(CellCode::Purple, 120, 80), item_at(40, 840)}));
}

// ---- Swaying snowman cells on the game-over screen ----

Drawn swaying(const GameRecord& g, int code, double x, double y, int n) {
    // A swaying cell is drawn at scale 0.6 and angle 0.5·sin(0.05n), where n is the counter's
    // value after this cell's increment.
    return {g.pictures.cell[code], x, y, 0.6, 0.5 * std::sin(0.05 * n), 1};
}

// In a game-over round a head sways when a piece block is directly above it, one row up in its
// column. The body below has no block on it and is drawn plainly. The counter goes from 40 to 41,
// and board cells are still drawn before the piece.
TEST_F(PlayfieldTest, HeadUnderThePieceSwaysAndTheBodyBelowItDoesNot) {
    put(g, 4, 10, CellCode::SnowmanHead);
    put(g, 4, 11, CellCode::SnowmanBody);
    g.active[0] = {CellCode::Yellow, 4, 9};
    g.round_state = RoundState::GameOver;
    g.gameover_wobble = 40;
    draw_playfield(g);

    EXPECT_EQ(g.gameover_wobble, 41);
    EXPECT_EQ(pictures_over_the_well(),
              (std::vector<Drawn>{swaying(g, CellCode::SnowmanHead, 120, 240, 41),
                                  cell(CellCode::SnowmanBody, 120, 260),
                                  cell(CellCode::Yellow, 120, 220), item_at(40, 840)}));
}

// Column 2's head is reached before column 6's body, so it takes n = 1 and the body n = 2. A
// second call carries on with 3 and 4.
TEST_F(PlayfieldTest, TwoSwayingCellsEachAdvanceTheCounterInDrawingOrder) {
    // A body can sway too, when a block stands right on it.
    put(g, 6, 5, CellCode::SnowmanBody);
    put(g, 2, 15, CellCode::SnowmanHead);
    g.active[0] = {CellCode::Blue, 6, 4};
    g.active[1] = {CellCode::Blue, 2, 14};
    g.round_state = RoundState::GameOver;

    draw_playfield(g);
    EXPECT_EQ(g.gameover_wobble, 2);
    std::vector<Drawn> drawn = pictures_over_the_well();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], swaying(g, CellCode::SnowmanHead, 80, 340, 1));
    EXPECT_EQ(drawn[1], swaying(g, CellCode::SnowmanBody, 160, 140, 2));

    kit.clear_calls();
    draw_playfield(g);
    EXPECT_EQ(g.gameover_wobble, 4);
    drawn = pictures_over_the_well();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], swaying(g, CellCode::SnowmanHead, 80, 340, 3));
    EXPECT_EQ(drawn[1], swaying(g, CellCode::SnowmanBody, 160, 140, 4));
}

struct StillCase {
    const char* name;
    int round_state;
    int code;            // the locked cell at column 4, row 10
    PieceBlock block;    // the piece's only slot
};

// Each case breaks one condition for swaying: the round is not over, the cell is no snowman, the
// slot above is Empty, or the block is beside, two rows above or below the cell.
const StillCase kStillCases[] = {
    {"falling_round", RoundState::Falling, CellCode::SnowmanHead, {CellCode::Yellow, 4, 9}},
    {"not_a_snowman", RoundState::GameOver, CellCode::Snowball, {CellCode::Yellow, 4, 9}},
    {"empty_slot_above", RoundState::GameOver, CellCode::SnowmanHead, {CellCode::Empty, 4, 9}},
    {"block_beside", RoundState::GameOver, CellCode::SnowmanHead, {CellCode::Yellow, 5, 9}},
    {"block_two_above", RoundState::GameOver, CellCode::SnowmanHead, {CellCode::Yellow, 4, 8}},
    {"block_below", RoundState::GameOver, CellCode::SnowmanHead, {CellCode::Yellow, 4, 11}},
};

class PlayfieldStill : public PlayfieldTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(PlayfieldStill, CellIsDrawnPlainAndTheCounterKeepsItsValue) {
    const StillCase& c = GetParam();
    put(g, 4, 10, c.code);
    g.active[0] = c.block;
    g.round_state = c.round_state;
    g.gameover_wobble = 7;
    draw_playfield(g);

    // Without a sway the counter stays at 7 and the cell is drawn at half scale like any other.
    EXPECT_EQ(g.gameover_wobble, 7);
    EXPECT_EQ(pictures_over_the_well().front(), cell(c.code, 120, 240));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayfieldStill, ::testing::ValuesIn(kStillCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
