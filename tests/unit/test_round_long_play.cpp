// Many frames of play with keys pressed at random and events forced in between: whatever
// turns, falls, events and clears have done, the piece and the board keep to the board.
#include <algorithm>
#include <random>
#include <string>

#include "kit/kit.h"
#include "shell/frame_loop.h"
#include "test_round_support.h"

namespace {

constexpr int kFrames = 30000;
constexpr int kEventEvery = 400;
// Each key's chance to be held in a sample: the piece wanders to the open sides, turns often
// and hurries down.
struct KeyHabit {
    int key;
    double held;
};
constexpr KeyHabit kHabits[] = {{kKeyEnter, 0.3}, {kKeyUp, 0.4},   {kKeyLeft, 0.5},
                                {kKeyRight, 0.4}, {kKeyDown, 0.6}, {kKeyN, 0.1}};

// Scatters cells of every code over the lower field, so rows, columns and snowmen fill up.
void scatter(GameRecord& g, std::mt19937& chaos) {
    std::bernoulli_distribution filled(0.7);
    std::uniform_int_distribution<int> code(CellCode::Red, CellCode::SnowmanBody);
    for (int column = 0; column < g.board_width; ++column)
        for (int row = kFieldRows / 2; row < kFieldRows; ++row)
            if (filled(chaos)) set_cell(g, column, row, code(chaos));
}

// Sinks the piece into the fall-through rows, as a piece dropped through an open corner is,
// when the cells there are free; turns may then push it further down.
void sink(GameRecord& g) {
    int lowest = -kBoardRows;
    for (const PieceBlock& b : g.active)
        if (used(b)) lowest = std::max(lowest, b.row);
    const int drop = kFallThroughLastRow - 1 - lowest;
    if (drop <= 0 || lowest < 0) return;
    for (const PieceBlock& b : g.active)
        if (used(b) && cell_at(g, b.column, b.row + drop) != CellCode::Empty) return;
    for (PieceBlock& b : g.active) b.row += drop;
}

std::string where(int frame) { return "frame " + std::to_string(frame); }

TEST(RoundLongPlay, PieceAndBoardStayOnTheBoard) {
    ScriptKit kit(7);
    kit.set_keep_calls(false);
    std::mt19937 keys(11);
    kit.set_key_source([&keys](int, unsigned char* table) {
        for (const KeyHabit& h : kHabits) table[h.key] = std::bernoulli_distribution(h.held)(keys);
    });
    kit_install_backend(&kit);
    reset_module_tables();
    static GameRecord g;
    start_up(g);
    std::mt19937 chaos(5);
    for (int frame = 1; frame <= kFrames; ++frame) {
        if (frame % kEventEvery == 0 && g.round_state == RoundState::Falling) {
            // Any event and a higher level, as if an item had brought them, over a scattered stack.
            g.event = std::uniform_int_distribution<int>(0, EventId::Count - 1)(chaos);
            g.event_countdown = 2;
            g.level = std::max(g.level, std::uniform_int_distribution<int>(1, 9)(chaos));
            scatter(g, chaos);
            if (std::bernoulli_distribution(0.5)(chaos)) sink(g);
        }
        ASSERT_TRUE(run_frame(g));
        for (const PieceBlock& b : g.active) {
            if (!used(b)) continue;
            ASSERT_GE(b.column, 0) << where(frame);
            ASSERT_LT(b.column, g.board_width) << where(frame);
            ASSERT_LT(b.row, kBoardRows) << where(frame);
        }
        for (int column = 0; column < kBoardColumns; ++column) {
            for (int row = 0; row < kBoardRows; ++row) {
                const int code = g.board[kBoardRows * column + row];
                ASSERT_GE(code, CellCode::Empty) << where(frame);
                ASSERT_LT(code, CellCode::Count) << where(frame);
                if (column >= g.board_width) {
                    ASSERT_EQ(code, CellCode::Empty) << where(frame);
                }
            }
        }
    }
    kit_install_backend(nullptr);
}

}  // namespace
