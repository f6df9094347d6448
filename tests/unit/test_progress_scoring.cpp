/*
 * Checks the scoring and level rules on the shared ProgressTest fixture: points per landing by
 * event, the chain of level steps with its sounds and board widening, the item-block and full-line
 * awards, and the empty-board bonus with its Red picture. g persists across the loop iterations of
 * a table test, so each case resets every field the rule reads. Where sounds are compared per
 * case, the kit's calls are cleared first so that played() shows only that case's cues.
 */
#include <set>
#include <utility>

#include "progress/awards.h"
#include "progress/empty_board_bonus.h"
#include "progress/level_steps.h"
#include "progress_test_support.h"

namespace {

using Scoring = ProgressTest;

struct LandingCase {
    int event;
    int points;
};

// A landing is worth 4, ExtraBlock adds one and MissingBlock takes one off; Misshapen, Bomb and
// Dud get the base like Nothing. Each landing adds one to pieces_landed and leaves lines alone.
TEST_F(Scoring, LandingAwardDependsOnlyOnExtraAndMissingBlocks) {
    const LandingCase cases[] = {
        {EventId::Nothing, 4},   {EventId::ExtraBlock, 5}, {EventId::MissingBlock, 3},
        {EventId::Misshapen, 4}, {EventId::Bomb, 4},       {EventId::Dud, 4},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.event);
        g.event = c.event;
        // Reset each case because award_landing adds to score and pieces_landed rather than
        // setting them.
        g.score = 100;
        g.pieces_landed = 7;
        award_landing(g);
        EXPECT_EQ(g.score, 100 + c.points);
        EXPECT_EQ(g.pieces_landed, 8);
        EXPECT_EQ(g.lines, 0);
    }
}

// The five fields after name are the state before step_levels; new_level and board_width are what
// it should leave.
struct LevelCase {
    const char* name;
    int level, pieces_landed, lines, score, level8_items;
    int new_level;
    int board_width;
};

TEST_F(Scoring, LevelStepsChainAndStopAsTheirTableSays) {
    // Read as a chain: 1 to 2 only on exactly the fifth landing, 2 to 3 at two lines, 3 to 4 at
    // six, 5 to 6 at score 1800, and 6 to 7 above 1800 and by 2500. Every level-4 case here passes
    // 4 to 5. Levels 7 and 9 never rise. 8 to 9 needs both 35 lines and five level-8 items, even
    // at score 0, and widens the board from 10 to 11.
    const LevelCase cases[] = {
        {"fifth landing", 1, 5, 0, 20, 0, 2, 10},
        {"fourth landing", 1, 4, 5, 9999, 0, 1, 10},
        {"only the fifth landing counts", 1, 6, 0, 24, 0, 1, 10},
        {"fifth landing with two lines", 1, 5, 2, 220, 0, 3, 10},
        {"whole chain in one landing", 1, 5, 10, 2500, 0, 7, 10},
        {"level 2 needs two lines", 2, 9, 1, 9999, 0, 2, 10},
        {"two lines are enough for level 3", 2, 9, 2, 9999, 0, 3, 10},
        {"level 3 needs six lines", 3, 9, 5, 9999, 0, 3, 10},
        {"six lines are enough for level 4", 3, 9, 6, 9999, 0, 4, 10},
        {"level 4 to 7 at once", 4, 40, 10, 2500, 0, 7, 10},
        {"level 5 waits for 1800", 4, 40, 10, 1799, 0, 5, 10},
        {"1800 is enough for level 6", 5, 40, 10, 1800, 0, 6, 10},
        {"level 6 to 7 stops there", 6, 99, 99, 2500, 99, 7, 10},
        {"level 7 is left only by an event", 7, 999, 999, 99999, 99, 7, 10},
        {"level 8 to 9 widens the board", 8, 99, 35, 0, 5, 9, 11},
        {"level 8 needs 35 lines", 8, 99, 34, 99999, 9, 8, 10},
        {"level 8 needs five pickups", 8, 99, 99, 99999, 4, 8, 10},
        {"level 9 is the last", 9, 999, 999, 99999, 99, 9, 10},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so the sound comparison below sees only the cues of this case's step.
        kit.clear_calls();
        g.level = c.level;
        g.pieces_landed = c.pieces_landed;
        g.lines = c.lines;
        g.score = c.score;
        g.level8_items = c.level8_items;
        g.board_width = 10;
        step_levels(g);
        EXPECT_EQ(g.level, c.new_level);
        EXPECT_EQ(g.board_width, c.board_width);
        // One level-up sound for every level gained, each restarting it.
        EXPECT_EQ(played(), std::vector<int>(c.new_level - c.level, g.sounds.cue_level_up));
        // step_levels reads lines and score but must leave both as they were.
        EXPECT_EQ(g.lines, c.lines);
        EXPECT_EQ(g.score, c.score);
    }
}

// Worth 10 times the level: 50 at level 5 and 80 at level 8. Only the level-8 awards add to
// level8_items, and none add lines.
TEST_F(Scoring, ItemBlockIsWorthTenTimesTheLevelAndCountsAtLevelEight) {
    g.level = 5;
    award_item_block(g);
    EXPECT_EQ(g.score, 50);
    EXPECT_EQ(g.level8_items, 0);

    g.level = 8;
    award_item_block(g);
    award_item_block(g);
    EXPECT_EQ(g.score, 50 + 80 + 80);
    EXPECT_EQ(g.level8_items, 2);
    EXPECT_EQ(g.lines, 0);
}

// A full column gives 1000 and a full row 100, each counting as one line and playing no sound: 2 ×
// 1000 + 100 = 2100.
TEST_F(Scoring, FullLinesCountOneLineEachAndAColumnIsWorthTenRows) {
    award_full_column(g);
    award_full_column(g);
    EXPECT_EQ(g.score, 2000);
    EXPECT_EQ(g.lines, 2);
    award_full_row(g);
    EXPECT_EQ(g.score, 2100);
    EXPECT_EQ(g.lines, 3);
    EXPECT_TRUE(played().empty());
}

// The picture of the empty-board bonus, as Red columns by row.
const std::pair<int, std::vector<int>> kPictureRows[] = {
    {10, {1, 5, 6, 7, 8, 9}}, {11, {2, 5, 9}},          {12, {5, 9}},
    {13, {0, 1, 2, 3, 5, 9}}, {14, {2, 5, 6, 7, 8, 9}}, {15, {1, 2, 6, 8}},
    {16, {0, 2, 3, 6, 8}},    {17, {2, 6, 8}},          {18, {2, 5, 8}},
    {19, {2, 5, 8, 9}},
};

// The bonus adds 42, plays the all-clear cue once and paints exactly the listed cells Red. Every
// other cell in the field's columns and rows stays Empty, and the block below the field is kept.
TEST_F(Scoring, EmptyBoardScoresFortyTwoAndPaintsThePicture) {
    // Blocks under the field do not spoil the bonus.
    set_cell(g, 3, 22, CellCode::Blue);
    award_empty_board(g);

    EXPECT_EQ(g.score, 42);
    EXPECT_EQ(played(), std::vector<int>{g.sounds.cue_all_clear});
    std::set<std::pair<int, int>> red;
    for (const auto& [row, columns] : kPictureRows)
        for (int column : columns) red.insert({column, row});
    // The table lists 42 distinct cells, matching the 42 points.
    ASSERT_EQ(red.size(), 42u);
    for (int column = 0; column < kBoardColumns; ++column)
        for (int row = 0; row < kFieldRows; ++row)
            EXPECT_EQ(cell_at(g, column, row),
                      red.count({column, row}) ? CellCode::Red : CellCode::Empty)
                << "column " << column << " row " << row;
    EXPECT_EQ(cell_at(g, 3, 22), CellCode::Blue);
}

TEST_F(Scoring, AnyBlockInTheWideFieldWithholdsTheBonus) {
    // Column 10 counts even on the narrow board.
    const std::pair<int, int> blocks[] = {{0, 0}, {9, 19}, {10, 0}, {10, 19}, {4, 12}};
    for (auto [column, row] : blocks) {
        SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
        kit.clear_calls();
        // The board is emptied each case so that only the one Snowball is present. Cell (1, 10) is
        // the picture's first Red cell, so it staying Empty shows nothing was painted.
        std::fill(std::begin(g.board), std::end(g.board), CellCode::Empty);
        g.score = 0;
        g.board_width = 10;
        set_cell(g, column, row, CellCode::Snowball);
        award_empty_board(g);
        EXPECT_EQ(g.score, 0);
        EXPECT_TRUE(played().empty());
        EXPECT_EQ(cell_at(g, 1, 10), CellCode::Empty);
    }
}

}  // namespace
