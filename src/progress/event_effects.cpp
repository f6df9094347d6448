#include "progress/event_effects.h"

#include "core/board.h"

namespace {

// Slots 0 to 3 of the template describe the piece; slot 4 is only a place for a fifth block.
constexpr int kTemplateBlocks = 4;

bool in_set(CodeSet set, int code) {
    return code >= 0 && code < CellCode::Count && ((set >> code) & 1u) != 0;
}

}  // namespace

void recolour(GameRecord& g, const Recolour& r) {
    for (int column = 0; column < g.board_width; ++column)
        for (int row = 0; row < kFieldRows; ++row)
            if (in_set(r.board_codes, cell_at(g, column, row))) set_cell(g, column, row, r.becomes);
    // A piece's slot keeps its place when it is erased; it is simply no longer a block.
    for (PieceBlock& b : g.active)
        if (in_set(r.piece_codes, b.code)) b.code = r.becomes;
}

void snowball_next_piece(GameRecord&) {
    for (int slot = 0; slot < kTemplateBlocks; ++slot) NextPiece[slot].code = CellCode::Snowball;
}

void raise_level(GameRecord& g) { g.level += 1; }

void raise_stack(GameRecord& g) {
    for (int column = 0; column < g.board_width; ++column) {
        for (int row = 0; row < kFieldRows - 1; ++row)
            set_cell(g, column, row, cell_at(g, column, row + 1));
        set_cell(g, column, kFieldRows - 1, CellCode::Empty);
    }
    // The piece rises with the stack it rests on. A block pushed out of the top row is lost
    // like the stack's; one that was already above the field stays and tops the game out.
    for (PieceBlock& b : g.active) {
        b.row -= 1;
        if (b.row == -1) b.code = CellCode::Empty;
    }
}
