// The shapes of the piece kinds, as offsets from the spawn origin, and their colours.
#pragma once

#include <span>

#include "core/game_record.h"

// New pieces enter with their template's (0, 0) at column 4, row -2.
inline constexpr int kSpawnColumn = 4;
inline constexpr int kSpawnRow = -2;

struct SlotOffset {
    int column;
    int row;
};

struct PieceShape {
    int kind;
    int colour;                        // the kind's own colour
    SlotOffset slots[kPieceSlots];     // slots 0..3 the piece, slot 4 where a fifth block goes
};

// The shape whose template a kind is dealt with: the Dot is dealt as the O.
const PieceShape& template_shape(int kind);
// The five-block layout an O takes when it gains a fifth block: a centre and its diagonals.
std::span<const SlotOffset, kPieceSlots> cross_layout();
// The colour a look-alike piece trades for (S and Z, J and L); other kinds keep theirs.
int traded_colour(int kind, int colour);
// Fills NextPiece with the kind's template in its own colour, slot 4 empty.
void write_template(int kind);
