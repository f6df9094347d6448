// A scenario's `at F ...` edits of the game, applied frame by frame in file order.
#pragma once

#include <memory>
#include <vector>

#include "core/game_record.h"
#include "scenario/scenario_file.h"

void apply_edit(const ScenarioEdit& e, GameRecord& g);

// A copy is cheap (the edits are shared) and goes on from where its original was.
class EditSchedule {
public:
    explicit EditSchedule(std::vector<ScenarioEdit> edits);
    // Applies the edits of `frame`. Frames come in increasing order.
    void apply(int frame, GameRecord& g);

private:
    std::shared_ptr<const std::vector<ScenarioEdit>> edits_;  // by frame, in file order within one
    size_t next_ = 0;
};
