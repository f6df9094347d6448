// A game record wired to the scripted kit, with every picture and sound loaded so that each
// cue has its own handle, and helpers to read back what the rules asked of the kit.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/board.h"
#include "core/game_record.h"
#include "kit/script/script_kit.h"
#include "shell/asset_catalogue.h"

class ProgressTest : public testing::Test {
protected:
    void SetUp() override {
        kit_install_backend(&kit);
        reset_module_tables();
        load_assets(g);
        kit.clear_calls();
    }
    void TearDown() override { kit_install_backend(nullptr); }

    // Fixes the next kit_random results, each checked against the range the rules ask for.
    void queue(std::initializer_list<std::pair<int, int>> draws) {
        for (auto [n, value] : draws) kit.queue_random({n, value, 0});
    }

    // The handles played, in order.
    std::vector<int> played() const {
        std::vector<int> out;
        for (const KitCall& c : kit.calls())
            if (c.kind == KitCall::Kind::PlaySound) out.push_back(c.handle);
        return out;
    }

    // The ranges of the kit_random calls, in order.
    std::vector<int> draw_ranges() const {
        std::vector<int> out;
        for (const KitCall& c : kit.calls())
            if (c.kind == KitCall::Kind::Random) out.push_back(c.n);
        return out;
    }

    void fill_rows(int first, int last, int code) {
        for (int column = 0; column < kBoardColumns; ++column)
            for (int row = first; row <= last; ++row) set_cell(g, column, row, code);
    }

    ScriptKit kit;
    GameRecord g;
};
