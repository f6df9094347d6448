// Reading and writing board cells by column and row, never outside the board.
#pragma once

#include "core/game_record.h"

// The floor of the field holds only under these columns, whatever the width: under the outer
// columns it is open, and blocks there sink into the fall-through rows.
inline constexpr int kFloorRow = kFieldRows - 1;
inline constexpr int kFloorFirstColumn = 1;
inline constexpr int kFloorLastColumn = 8;

// The fall-through rows under the open corners of the floor.
inline constexpr int kFallThroughFirstRow = 20;
inline constexpr int kFallThroughLastRow = 24;

// A cell with a negative row reads as Empty. A cell off the board on any other side
// (column outside 0..19, row 40 or more) reads as a wall: not Empty.
int cell_at(const GameRecord& g, int column, int row);
// Writes a cell; a position off the board is ignored.
void set_cell(GameRecord& g, int column, int row, int code);
// Empties rows first..last in columns 0..column_end - 1.
void empty_rows(GameRecord& g, int first, int last, int column_end);

// A slot of the active piece that holds a block.
inline bool used(const PieceBlock& b) { return b.code != CellCode::Empty; }
