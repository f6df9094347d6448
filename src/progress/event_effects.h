// What the events do to the board, the landed piece, the next piece and the level at the
// moment they take effect.
#pragma once

#include <initializer_list>

#include "core/game_record.h"

// A set of cell codes, one bit per code.
using CodeSet = unsigned;

constexpr CodeSet codes(std::initializer_list<int> list) {
    CodeSet set = 0;
    for (int code : list) set |= 1u << code;
    return set;
}

// Cells of the field and blocks of the landed piece whose codes are in the sets take a new
// code. Nothing moves: cells above an erased one stay where they are.
struct Recolour {
    CodeSet board_codes;
    CodeSet piece_codes;
    int becomes;
};

inline constexpr Recolour kNoRecolour{0, 0, CellCode::Empty};

// Reads board_width; writes board and active.
void recolour(GameRecord& g, const Recolour& r);
// Writes the codes of the NextPiece template.
void snowball_next_piece(GameRecord& g);
// Writes level.
void raise_level(GameRecord& g);
// Reads board_width; writes board and active.
void raise_stack(GameRecord& g);
