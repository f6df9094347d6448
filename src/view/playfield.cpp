#include "view/playfield.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/board.h"
#include "kit/kit.h"
#include "view/layout.h"

namespace {

// The cell of column 0, row 0 is centred here; every other cell is a whole pitch away.
constexpr int kGridOrigin = 40;

// The well: a black field from (30, 30) to the right edge of the last column, 400 high.
constexpr int kWellLeft = 30;
constexpr int kWellTop = 30;
constexpr int kWellBottom = 430;

// The frame is three one-pixel lines thick, starting one pixel outside the field.
constexpr int kFrameLines = 3;
constexpr int kFrameOuter = kWellTop - 1;

// The floor line runs under the floored columns only.
constexpr int kFloorLeft = kWellLeft + kCellPitch * kFloorFirstColumn - 1;
constexpr int kFloorRight = kWellLeft + kCellPitch * (kFloorLastColumn + 1) + 1;

// A snowman cell under the piece that ended the game sways, slightly enlarged.
constexpr double kSwayScale = 0.6;
constexpr double kSwayAmplitude = 0.5;
constexpr double kSwayRate = 0.05;

int grid_x(int column) { return kCellPitch * column + kGridOrigin; }
int grid_y(int row) { return kCellPitch * row + kGridOrigin; }

// Every cell, block and marker is drawn through here, transparent, at its grid point.
void draw_on_grid(int handle, int column, int row, double scale = kCellScale, double angle = 0) {
    kit_draw_image(grid_x(column), grid_y(row), scale, angle, handle, 1, 0);
}

void draw_frame(const GameRecord& g) {
    const KitColor colour = kit_color(120, 150, 180);
    const bool walls = g.event != EventId::Wraparound;
    const int field_right = kWellLeft + kCellPitch * g.board_width;
    for (int k = 0; k < kFrameLines; ++k) {
        const int outer = kFrameOuter + k;
        const int lower = kWellBottom + 1 - k;
        kit_draw_line(outer, outer, field_right + 1 - k, outer, colour, 1);
        if (walls) {
            kit_draw_line(outer, outer, outer, lower, colour, 1);
            kit_draw_line(field_right - 1 + k, outer, field_right - 1 + k, lower, colour, 1);
        }
        const int floor_y = kWellBottom - 1 + k;
        kit_draw_line(kFloorLeft + k, floor_y, kFloorRight - k, floor_y, colour, 1);
    }
}

// On the game-over screen a snowman cell sways when a block of the piece stands right on it.
bool sways(const GameRecord& g, int code, int column, int row) {
    if (g.round_state != RoundState::GameOver) return false;
    if (code != CellCode::SnowmanHead && code != CellCode::SnowmanBody) return false;
    return std::any_of(std::begin(g.active), std::end(g.active), [&](const PieceBlock& b) {
        return b.code != CellCode::Empty && b.column == column && b.row == row - 1;
    });
}

void draw_locked_cells(GameRecord& g) {
    // The width never exceeds the stored columns, even if the record is damaged.
    const int columns = std::clamp(g.board_width, 0, kBoardColumns);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < kFieldRows; ++row) {
            const int code = g.board[kBoardRows * column + row];
            if (!has_cell_picture(code)) continue;
            const int handle = g.pictures.cell[code];
            if (sways(g, code, column, row)) {
                // Each swaying cell advances the counter, so two of them sway out of step.
                const int n = ++g.gameover_wobble;
                draw_on_grid(handle, column, row, kSwayScale,
                             kSwayAmplitude * std::sin(kSwayRate * n));
            } else {
                draw_on_grid(handle, column, row);
            }
        }
    }
}

void draw_active_piece(const GameRecord& g) {
    for (const PieceBlock& b : g.active) {
        if (!has_cell_picture(b.code)) continue;
        draw_on_grid(g.pictures.cell[b.code], b.column, b.row);
        if (g.event == EventId::Bomb) draw_on_grid(g.pictures.bomb_mark, b.column, b.row);
    }
}

}  // namespace

void draw_playfield(GameRecord& g) {
    kit_draw_image(kScreenCentreX, kScreenCentreY, 1.0, 0, g.pictures.background, 0, 0);
    kit_draw_box(kWellLeft, kWellTop, kWellLeft + kCellPitch * g.board_width, kWellBottom,
                 kit_color(0, 0, 0), 1);
    draw_frame(g);
    draw_locked_cells(g);
    draw_active_piece(g);
    // Drawn every frame; with no item its row lies far below the window.
    draw_on_grid(g.pictures.item, g.item_column, g.item_row);
}
