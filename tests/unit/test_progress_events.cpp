/*
 * Checks resolve_event, which applies g.event as the roulette ends, on the ProgressTest fixture's
 * game record g; the cues it sounds are read back through played() and its random draws through
 * draw_ranges(). fill_with_every_code and land_mixed_piece set up a board and a landed piece
 * holding many codes. take and same capture the board, the landed piece, the global NextPiece
 * template, the level and the width, so a test can tell whether an event changed anything at once.
 * Separate tests pin the exact cells touched by each recolouring, the snowball warning, the level
 * rise and the stack rise, and show that an unknown id still ends the roulette.
 */
#include <algorithm>
#include <cstring>
#include <set>

#include "progress/events.h"
#include "progress_test_support.h"

namespace {

using Events = ProgressTest;
using namespace EventId;
using S = SoundHandles;

// A board with every code somewhere in every column and row, including the rows under the
// field and the columns off the narrow board.
void fill_with_every_code(GameRecord& g) {
    // (column + row) % CellCode::Count steps through every code along each column and row, so any
    // cell a rule must leave alone holds a code that the rule could wrongly change.
    for (int column = 0; column < kBoardColumns; ++column)
        for (int row = 0; row < kBoardRows; ++row)
            set_cell(g, column, row, (column + row) % CellCode::Count);
}

// A landed piece holding each kind of block, and an empty slot.
void land_mixed_piece(GameRecord& g) {
    // Red, a small yellow, a snowball and a blue block, plus an Empty slot 3, so rules also meet a
    // slot that holds no block.
    g.active[0] = {CellCode::Red, 4, 17};
    g.active[1] = {CellCode::SmallYellow, 5, 17};
    g.active[2] = {CellCode::Snowball, 4, 18};
    g.active[3] = {CellCode::Empty, 5, 18};
    g.active[4] = {CellCode::Blue, 6, 18};
}

// Holds copies, so the state after resolving can be compared with the state before.
struct Snapshot {
    std::vector<int> board;
    std::vector<PieceBlock> active;
    std::vector<TemplateSlot> next;
    int level;
    int board_width;
};

Snapshot take(const GameRecord& g) {
    // NextPiece is global, not a member of g, so it is copied from there.
    return {{std::begin(g.board), std::end(g.board)},
            {std::begin(g.active), std::end(g.active)},
            {std::begin(NextPiece), std::end(NextPiece)},
            g.level,
            g.board_width};
}

bool same(const Snapshot& a, const Snapshot& b) {
    // Blocks and slots are compared field by field; take always copies whole fixed arrays, so the
    // ranges std::equal walks have matching lengths.
    auto same_block = [](const PieceBlock& x, const PieceBlock& y) {
        return x.code == y.code && x.column == y.column && x.row == y.row;
    };
    auto same_slot = [](const TemplateSlot& x, const TemplateSlot& y) {
        return x.code == y.code && x.column_offset == y.column_offset &&
               x.row_offset == y.row_offset;
    };
    return a.board == b.board &&
           std::equal(a.active.begin(), a.active.end(), b.active.begin(), same_block) &&
           std::equal(a.next.begin(), a.next.end(), b.next.begin(), same_slot) &&
           a.level == b.level && a.board_width == b.board_width;
}

struct ResolveCase {
    int event;
    // A pointer to a member of SoundHandles, so the expected cue is read from the fixture's own
    // g.sounds.
    int S::*sound;  // nullptr: silent
    int countdown;
    // True when the board, the landed piece, the next template, the level and the width are all
    // unchanged straight after resolving.
    bool changes_nothing_at_once;
};

TEST_F(Events, EachEventSoundsItsCueSetsItsCountdownAndEndsTheRoulette) {
    const ResolveCase cases[] = {
        {Nothing, nullptr, 1, true},
        {ExtraBlock, &S::cue_block_added, 2, true},
        {Dud, &S::cue_dud, 1, true},
        {MissingBlock, &S::cue_missing_block, 2, true},
        {EraseRed, &S::cue_erase, 1, false},
        {EraseBlue, &S::cue_erase, 1, false},
        {EraseYellow, &S::cue_erase, 1, false},
        {EraseSnow, &S::cue_erase, 1, false},
        {SnowmanWarning, &S::cue_snowman_warning, 1, false},
        {FakeError, &S::cue_fake_error, 2, true},
        {NoRotation, nullptr, 2, true},
        {Misshapen, &S::cue_misshapen, 2, true},
        {LevelUp, &S::cue_level_up, 1, false},
        {Paint, &S::cue_paint, 1, false},
        {StackRise, &S::cue_block_added, 1, false},
        {AutoSpin, &S::cue_auto_spin, 2, true},
        {SelfCentred, nullptr, 1, true},
        {ZeroGravity, nullptr, 2, true},
        {Wraparound, &S::cue_wraparound, 2, true},
        {Bomb, &S::cue_bomb, 2, true},
    };
    // There is one case per event id, so adding an id makes this assertion fail until the new id
    // is listed.
    ASSERT_EQ(std::size(cases), static_cast<size_t>(EventId::Count));
    for (const ResolveCase& c : cases) {
        SCOPED_TRACE(c.event);
        // Clears the recorded calls so that played() and draw_ranges() show only this resolve.
        kit.clear_calls();
        fill_with_every_code(g);
        land_mixed_piece(g);
        // Purple in every template slot gives the snowball warning something to change.
        for (TemplateSlot& slot : NextPiece) slot = {CellCode::Purple, 1, 0};
        g.level = 5;
        g.event = c.event;
        // Every case starts at countdown 1 in the roulette; afterwards the countdown is 1 or 2
        // depending on the event, and the state is Landed.
        g.event_countdown = 1;
        g.round_state = RoundState::Roulette;
        const Snapshot before = take(g);

        resolve_event(g);

        EXPECT_EQ(g.round_state, RoundState::Landed);
        EXPECT_EQ(g.event, c.event);
        EXPECT_EQ(g.event_countdown, c.countdown);
        // A silent event must sound nothing at all, and any other event exactly its one cue.
        EXPECT_EQ(played(), c.sound ? std::vector<int>{g.sounds.*c.sound} : std::vector<int>{});
        EXPECT_EQ(same(before, take(g)), c.changes_nothing_at_once);
        // No event draws a random number while resolving.
        EXPECT_TRUE(draw_ranges().empty());
    }
}

TEST_F(Events, BannersAreThePicturesLoadedForEachEvent) {
    for (int id = 0; id < EventId::Count; ++id) {
        SCOPED_TRACE(id);
        const char* banner = event_rule(id).banner;
        EXPECT_EQ(event_rule(id).id, id);
        ASSERT_NE(banner, nullptr);
        // Each banner path matches the picture the fixture loaded into that event's slot.
        EXPECT_EQ(kit.path_of(g.pictures.banner[id]), banner);
    }
    // The fake error screen's panel stands in its banner's slot.
    EXPECT_STREQ(event_rule(FakeError).banner, "画像/error.png");
    // Two events share one picture, loaded twice.
    EXPECT_STREQ(event_rule(ExtraBlock).banner, event_rule(StackRise).banner);
    EXPECT_NE(g.pictures.banner[ExtraBlock], g.pictures.banner[StackRise]);
}

struct RecolourCase {
    int event;
    std::set<int> board_codes;
    std::set<int> piece_codes;
    int becomes;
};

TEST_F(Events, EraseAndPaintChangeOnlyTheirCodesOnTheFieldAndInTheLandedPiece) {
    // Paint turns every colour in this set, Orange included, into Orange; snowballs, snowman parts
    // and empty cells are not in the set.
    const std::set<int> colours{CellCode::Red,      CellCode::Orange,    CellCode::Yellow,
                                CellCode::YellowGreen, CellCode::LightBlue, CellCode::Blue,
                                CellCode::Purple,   CellCode::SmallYellow};
    const RecolourCase cases[] = {
        {EraseRed, {CellCode::Red}, {CellCode::Red}, CellCode::Empty},
        {EraseBlue, {CellCode::Blue}, {CellCode::Blue}, CellCode::Empty},
        {EraseYellow,
         {CellCode::Yellow, CellCode::SmallYellow},
         {CellCode::Yellow, CellCode::SmallYellow},
         CellCode::Empty},
        {EraseSnow,
         {CellCode::Snowball, CellCode::SnowmanHead, CellCode::SnowmanBody},
         {CellCode::Snowball},
         CellCode::Empty},
        {Paint, colours, colours, CellCode::Orange},
    };
    // Both widths are run so that the eleventh column changes only when the board is eleven wide.
    for (int width : {10, 11}) {
        for (const RecolourCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "event " << c.event << " width " << width);
            fill_with_every_code(g);
            g.board_width = width;
            const PieceBlock piece[] = {{CellCode::Red, 4, 17},
                                        {CellCode::SmallYellow, 5, 17},
                                        {CellCode::Snowball, 4, 18},
                                        {CellCode::Blue, 5, 18},
                                        {CellCode::Yellow, 6, 18}};
            // Unlike land_mixed_piece, every slot here holds a block, so each piece rule is
            // checked on a real block.
            std::copy(std::begin(piece), std::end(piece), g.active);
            const Snapshot before = take(g);
            g.event = c.event;

            resolve_event(g);

            for (int column = 0; column < kBoardColumns; ++column) {
                for (int row = 0; row < kBoardRows; ++row) {
                    const int was = before.board[kBoardRows * column + row];
                    // Cells are stored column by column, kBoardRows to a column. Only field rows
                    // within the current width may change: column 10 keeps its code at width 10
                    // but is recoloured at width 11.
                    const bool in_field = column < width && row < kFieldRows;
                    const int expected = in_field && c.board_codes.count(was) ? c.becomes : was;
                    ASSERT_EQ(cell_at(g, column, row), expected)
                        << "column " << column << " row " << row;
                }
            }
            for (int slot = 0; slot < kPieceSlots; ++slot) {
                SCOPED_TRACE(slot);
                // For EraseSnow the piece lists only Snowball, because this piece holds no snowman
                // parts.
                const int expected =
                    c.piece_codes.count(piece[slot].code) ? c.becomes : piece[slot].code;
                EXPECT_EQ(g.active[slot].code, expected);
                // An erased block keeps its place: the slot is simply no longer a block.
                EXPECT_EQ(g.active[slot].column, piece[slot].column);
                EXPECT_EQ(g.active[slot].row, piece[slot].row);
            }
        }
    }
}

TEST_F(Events, SnowmanWarningTurnsTheNextPieceIntoSnowballs) {
    // An L template with its fifth-block place.
    const TemplateSlot l_piece[] = {{CellCode::Orange, 2, 0},
                                    {CellCode::Orange, 0, 1},
                                    {CellCode::Orange, 1, 1},
                                    {CellCode::Orange, 2, 1},
                                    {CellCode::Empty, 2, 2}};
    std::copy(std::begin(l_piece), std::end(l_piece), NextPiece);
    g.next_kind = PieceKind::L;
    g.event = SnowmanWarning;
    resolve_event(g);
    for (int slot = 0; slot < kPieceSlots; ++slot) {
        SCOPED_TRACE(slot);
        // The four Orange blocks become Snowball, the empty fifth place stays Empty, and the
        // offsets and next_kind are kept.
        EXPECT_EQ(NextPiece[slot].code, slot < 4 ? CellCode::Snowball : CellCode::Empty);
        EXPECT_EQ(NextPiece[slot].column_offset, l_piece[slot].column_offset);
        EXPECT_EQ(NextPiece[slot].row_offset, l_piece[slot].row_offset);
    }
    EXPECT_EQ(g.next_kind, PieceKind::L);
}

TEST_F(Events, LevelUpRaisesTheLevelByOneAndNothingElse) {
    g.level = 7;
    g.lines = 999;
    g.score = 99999;
    // Lines, score and level8_items are set high, yet the rise still goes only from 7 to 8.
    g.level8_items = 99;
    g.event = LevelUp;
    resolve_event(g);
    EXPECT_EQ(g.level, 8);
    EXPECT_EQ(g.board_width, 10);
    EXPECT_EQ(played(), std::vector<int>{g.sounds.cue_level_up});
}

TEST_F(Events, StackRiseLiftsTheFieldAndTheLandedPieceOneRow) {
    fill_with_every_code(g);
    g.board_width = 10;
    // Rows above the field are negative; row 0 is the top field row.
    const PieceBlock piece[] = {{CellCode::Red, 2, 0},     // pushed out of the top row
                                {CellCode::Red, 2, -1},    // already above: stays a block
                                {CellCode::Blue, 7, 19},
                                {CellCode::Empty, 8, 0},   // empty slots move along
                                {CellCode::Purple, 9, 21}};
    std::copy(std::begin(piece), std::end(piece), g.active);
    const Snapshot before = take(g);
    auto was = [&](int column, int row) { return before.board[kBoardRows * column + row]; };
    g.event = StackRise;

    resolve_event(g);

    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            int expected = was(column, row);
            // In the ten field columns each row takes the code of the row below it and row
            // kFieldRows - 1 is left Empty; rows under the field, and column 10 and beyond, stay
            // as they were.
            if (column < 10 && row < kFieldRows - 1) expected = was(column, row + 1);
            if (column < 10 && row == kFieldRows - 1) expected = CellCode::Empty;
            ASSERT_EQ(cell_at(g, column, row), expected) << "column " << column << " row " << row;
        }
    }
    // Each slot moves one row up. Only the Red block pushed from row 0 to -1 is cleared, while the
    // one already at -1 goes to -2 and keeps its code.
    const PieceBlock after[] = {{CellCode::Empty, 2, -1},
                                {CellCode::Red, 2, -2},
                                {CellCode::Blue, 7, 18},
                                {CellCode::Empty, 8, -1},
                                {CellCode::Purple, 9, 20}};
    for (int slot = 0; slot < kPieceSlots; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(g.active[slot].code, after[slot].code);
        EXPECT_EQ(g.active[slot].column, after[slot].column);
        EXPECT_EQ(g.active[slot].row, after[slot].row);
    }
    EXPECT_EQ(played(), std::vector<int>{g.sounds.cue_block_added});
}

TEST_F(Events, AnUnknownEventChangesNothingAndStillEndsTheRoulette) {
    fill_with_every_code(g);
    land_mixed_piece(g);
    const Snapshot before = take(g);
    // -1, Count and 99 all lie outside the event ids.
    for (int id : {-1, EventId::Count, 99}) {
        SCOPED_TRACE(id);
        g.event = id;
        g.round_state = RoundState::Roulette;
        resolve_event(g);
        EXPECT_EQ(g.round_state, RoundState::Landed);
        EXPECT_TRUE(same(before, take(g)));
        EXPECT_TRUE(played().empty());
    }
}

}  // namespace
