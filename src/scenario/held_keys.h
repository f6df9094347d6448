// The key tables a scenario's `hold` lines make, sample after sample. The work of a sample
// grows with the holds around it, not with the file, however long the run.
#pragma once

#include <memory>
#include <vector>

#include "scenario/scenario_file.h"

// A copy is cheap (the holds are shared) and goes on from where its original was.
class HeldKeys {
public:
    explicit HeldKeys(std::vector<KeyHold> holds);
    // Sets the keys held in `frame` (the frame that reads this sample) in `table`. Frames come
    // in increasing order.
    void fill(int frame, unsigned char* table);

private:
    std::shared_ptr<const std::vector<KeyHold>> holds_;  // by first frame
    size_t next_ = 0;             // the first hold not yet begun
    std::vector<KeyHold> current_;
};
