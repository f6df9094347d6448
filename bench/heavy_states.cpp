#include "heavy_states.h"

#include <array>

namespace {

// The widest board, every visible row below the piece filled but for one gap (so no line
// is ever full), the piece held still at the top, every counter at its widest digits.
constexpr int kLastLevel = 9;
constexpr int kWidestBoard = 11;
constexpr int kGapColumn = 5;
constexpr int kFirstFilledRow = 3;
constexpr int kWidestScore = 99999;
constexpr int kWidestLines = 999;
constexpr PieceBlock kPieceAtTop[kPieceSlots] = {{CellCode::Purple, 4, 0},
                                                 {CellCode::Purple, 5, 0},
                                                 {CellCode::Purple, 6, 0},
                                                 {CellCode::Purple, 5, 1},
                                                 {CellCode::Empty, 0, 0}};
// An event that stays for as long as the measurement runs.
constexpr int kLastingCountdown = 1 << 20;

// Roulette counts that keep it flickering and never reach its end or its start sound.
constexpr int kRouletteFirstCount = 2;
constexpr int kRouletteCounts = 200;
// Gag counts with all three pictures on screen, short of the end of the showing.
constexpr int kGagAllShownCount = 45;
constexpr int kGagCounts = 70;

void full_board(GameRecord& g, int) {
    g.scene = Scene::Playing;
    g.round_state = RoundState::Falling;
    g.level = kLastLevel;
    g.board_width = kWidestBoard;
    g.score = kWidestScore;
    g.lines = kWidestLines;
    g.gravity_counter = 0;
    g.item_row = kNoItemRow;
    for (int column = 0; column < kWidestBoard; ++column)
        for (int row = kFirstFilledRow; row < kFieldRows; ++row)
            g.board[kBoardRows * column + row] =
                column == kGapColumn ? CellCode::Empty
                                     : CellCode::Red + (column + row) % CellCode::SmallYellow;
    for (int slot = 0; slot < kPieceSlots; ++slot) g.active[slot] = kPieceAtTop[slot];
}

void roulette(GameRecord& g, int frame) {
    full_board(g, frame);
    g.round_state = RoundState::Roulette;
    g.roulette_counter = kRouletteFirstCount + frame % kRouletteCounts;
}

void fake_error(GameRecord& g, int frame) {
    full_board(g, frame);
    g.event = EventId::FakeError;
    g.event_countdown = kLastingCountdown;
}

void gag_spinning(GameRecord& g, int frame) {
    full_board(g, frame);
    g.event = EventId::AutoSpin;
    g.event_countdown = kLastingCountdown;
    g.gag_counter = kGagAllShownCount + frame % kGagCounts;
}

constexpr std::array<HeavyState, 4> kStates{{
    {"full_board", full_board},
    {"roulette", roulette},
    {"fake_error", fake_error},
    {"gag_spinning", gag_spinning},
}};

}  // namespace

std::span<const HeavyState> heavy_states() { return kStates; }
