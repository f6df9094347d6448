/*
 * Checks one frame's game record against the values each field may take, every board cell, the
 * blocks of the falling piece, and that no running counter fell since the previous frame. The
 * first broken rule is returned as text naming the field and its value; an empty string means all
 * held. Callers keep growing_counters of each sound frame and pass it as `before` for the next.
 */
#include "invariants.h"

#include "core/board.h"

namespace {

constexpr int kLastGagFrame = 119;
constexpr int kSecondShowing = 1000;

bool between(int value, int low, int high) { return value >= low && value <= high; }

// The valid values are 0, 1000, 2 to 119, and 1002 to 1119. So 1 and 1001 fail, 1050 passes and
// 120 fails.
bool valid_gag_counter(int g) {
    return g == 0 || g == kSecondShowing || between(g, 2, kLastGagFrame) ||
           between(g, kSecondShowing + 2, kSecondShowing + kLastGagFrame);
}

std::string field(const char* name, int value) {
    return std::string(name) + " is " + std::to_string(value);
}

}  // namespace

GrowingCounters growing_counters(const GameRecord& g) {
    return {g.score, g.lines, g.level, g.pieces_landed, g.level8_items};
}

std::string check_invariants(const GameRecord& g, const GrowingCounters& before) {
    if (g.scene != Scene::Title && g.scene != Scene::Playing) return field("scene", g.scene);
    if (!between(g.round_state, RoundState::Start, RoundState::Roulette))
        return field("round_state", g.round_state);
    if (!between(g.event, 0, EventId::Count - 1)) return field("event", g.event);
    if (!between(g.level, 1, 9)) return field("level", g.level);
    if (g.board_width != 10 && g.board_width != 11) return field("board_width", g.board_width);
    if (!valid_gag_counter(g.gag_counter)) return field("gag_counter", g.gag_counter);
    if (!between(g.gag_variant, 0, 5)) return field("gag_variant", g.gag_variant);
    // kNoItemRow is allowed besides -1 up to the last field row.
    if (g.item_row != kNoItemRow && !between(g.item_row, -1, kFieldRows - 1))
        return field("item_row", g.item_row);
    if (!between(g.item_column, 0, 9)) return field("item_column", g.item_column);

    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            // The board is stored column by column: column c, row r sits at kBoardRows*c + r.
            // Columns at or past board_width must be empty, so a board 10 wide leaves column 10
            // empty.
            const int code = g.board[kBoardRows * column + row];
            const std::string where =
                " at column " + std::to_string(column) + ", row " + std::to_string(row);
            if (!between(code, CellCode::Empty, CellCode::Count - 1))
                return field("a cell", code) + where;
            if (column >= g.board_width && code != CellCode::Empty)
                return "a block beside the board" + where;
        }
    }
    for (int k = 0; k < kPieceSlots; ++k) {
        const PieceBlock& b = g.active[k];
        if (!used(b)) continue;
        const std::string slot = "slot " + std::to_string(k) + " ";
        if (!between(b.code, CellCode::Red, CellCode::Snowball)) return slot + field("code", b.code);
        if (!between(b.column, 0, g.board_width - 1)) return slot + field("column", b.column);
        // Only the bottom is bounded, so a block may sit above the board with a negative row.
        if (b.row >= kBoardRows) return slot + field("row", b.row);
    }

    const GrowingCounters now = growing_counters(g);
    // Only the first counter that fell is reported.
    if (now.score < before.score) return "score fell to " + std::to_string(now.score);
    if (now.lines < before.lines) return "lines fell to " + std::to_string(now.lines);
    if (now.level < before.level) return "level fell to " + std::to_string(now.level);
    if (now.pieces_landed < before.pieces_landed) return "pieces_landed fell";
    if (now.level8_items < before.level8_items) return "level8_items fell";
    return {};
}
