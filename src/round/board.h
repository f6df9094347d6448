// Reading and writing board cells by column and row, never outside the board.
#pragma once

#include "shell/game_record.h"

// A cell with a negative row reads as Empty. A cell off the board on any other side
// (column outside 0..19, row 40 or more) reads as a wall: not Empty.
int cell_at(const GameRecord& g, int column, int row);
// Writes a cell; a position off the board is ignored.
void set_cell(GameRecord& g, int column, int row, int code);

// A slot of the active piece that holds a block.
inline bool used(const PieceBlock& b) { return b.code != CellCode::Empty; }
