// Shared by the round tests: a record with real sound handles on the scripted kit, and
// short ways to lay out pieces and cells and to read back what the kit was asked.
#pragma once

#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/board.h"
#include "core/game_record.h"
#include "kit/backend.h"
#include "kit/script/script_kit.h"
#include "shell/asset_catalogue.h"

class RoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_module_tables();
        kit_install_backend(&kit);
        load_assets(g);
        kit.clear_calls();
    }
    void TearDown() override { kit_install_backend(nullptr); }

    // The active piece: the given blocks in slots 0.., the rest empty.
    void place(std::initializer_list<PieceBlock> blocks) {
        int slot = 0;
        for (PieceBlock& b : g.active) b = {};
        for (const PieceBlock& b : blocks) g.active[slot++] = b;
    }
    void fill(int column, int row, int code = CellCode::Blue) { set_cell(g, column, row, code); }
    void fill_row(int row, int first, int last, int code = CellCode::Blue) {
        for (int column = first; column <= last; ++column) fill(column, row, code);
    }
    void fill_column(int column, int first, int last, int code = CellCode::Blue) {
        for (int row = first; row <= last; ++row) fill(column, row, code);
    }
    int cell(int column, int row) const { return g.board[kBoardRows * column + row]; }

    // Queues kit_random results, each for the n the game must ask for.
    void queue(std::initializer_list<std::pair<int, int>> draws) {
        for (const auto& [n, value] : draws) kit.queue_random({n, value, 0});
    }
    // The n of every kit_random call so far.
    std::vector<int> draws_asked() const {
        std::vector<int> out;
        for (const KitCall& c : kit.calls())
            if (c.kind == KitCall::Kind::Random) out.push_back(c.n);
        return out;
    }
    int plays_of(int handle) const {
        int count = 0;
        for (const KitCall& c : kit.calls())
            if (c.kind == KitCall::Kind::PlaySound && c.handle == handle) ++count;
        return count;
    }
    // Index of the first logged call of this kind and handle, -1 if none.
    int first_call(KitCall::Kind kind, int handle) const {
        const auto& calls = kit.calls();
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].kind == kind && calls[i].handle == handle) return static_cast<int>(i);
        return -1;
    }

    ScriptKit kit;
    GameRecord g;
};

inline bool operator==(const PieceBlock& a, const PieceBlock& b) {
    return a.code == b.code && a.column == b.column && a.row == b.row;
}
inline std::ostream& operator<<(std::ostream& os, const PieceBlock& b) {
    return os << "{code " << b.code << " at " << b.column << "," << b.row << "}";
}
