/*
 * Holds each dealt kind's template and colour, the O's cross and the look-alike colour trades;
 * write_template copies a kind's shape into NextPiece for spawn_piece to place.
 */
#include "round/piece_templates.h"

#include <array>

namespace {

// The Dot has no entry. Slot 4 keeps its offset though write_template empties its code, so a fifth
// block copied in later lands there; the O's slot 4 lies on its slot 0.
constexpr std::array<PieceShape, 7> kShapes{{
    {PieceKind::O, CellCode::Yellow, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 0}}},
    {PieceKind::S, CellCode::YellowGreen, {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, -1}}},
    {PieceKind::Z, CellCode::Red, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {3, 0}}},
    {PieceKind::J, CellCode::Blue, {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {0, -1}}},
    {PieceKind::L, CellCode::Orange, {{2, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}}},
    {PieceKind::T, CellCode::Purple, {{1, 0}, {0, 1}, {1, 1}, {2, 1}, {1, 2}}},
    {PieceKind::I, CellCode::LightBlue, {{0, 0}, {-1, 0}, {1, 0}, {2, 0}, {-2, 0}}},
}};

constexpr SlotOffset kCrossLayout[kPieceSlots] = {{0, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

struct ColourTrade {
    int kind;
    int colour;
};

constexpr std::array<ColourTrade, 4> kColourTrades{{
    {PieceKind::S, CellCode::Red},
    {PieceKind::Z, CellCode::YellowGreen},
    {PieceKind::J, CellCode::Orange},
    {PieceKind::L, CellCode::Blue},
}};

}  // namespace

const PieceShape& template_shape(int kind) {
    for (const PieceShape& shape : kShapes)
        if (shape.kind == kind) return shape;
    return kShapes.front();  // the Dot (and nothing else) borrows the O's template
}

std::span<const SlotOffset, kPieceSlots> cross_layout() { return kCrossLayout; }

// The traded colour replaces whatever colour comes in, so trading an already traded block gives
// the same colour again.
int traded_colour(int kind, int colour) {
    for (const ColourTrade& trade : kColourTrades)
        if (trade.kind == kind) return trade.colour;
    return colour;
}

void write_template(int kind) {
    const PieceShape& shape = template_shape(kind);
    for (int slot = 0; slot < kPieceSlots; ++slot) {
        const bool fifth = slot == kPieceSlots - 1;
        NextPiece[slot] = {fifth ? CellCode::Empty : shape.colour, shape.slots[slot].column,
                           shape.slots[slot].row};
    }
}
