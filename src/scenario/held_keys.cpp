/*
 * Sorting holds by first frame lets fill begin them in one forward walk; fill sets held keys to 1
 * and clears none.
 */
#include "scenario/held_keys.h"

#include <algorithm>

HeldKeys::HeldKeys(std::vector<KeyHold> holds) {
    std::stable_sort(holds.begin(), holds.end(),
                     [](const KeyHold& a, const KeyHold& b) { return a.first < b.first; });
    holds_ = std::make_shared<const std::vector<KeyHold>>(std::move(holds));
}

void HeldKeys::fill(int frame, unsigned char* table) {
    const std::vector<KeyHold>& holds = *holds_;
    while (next_ < holds.size() && holds[next_].first <= frame) current_.push_back(holds[next_++]);
    // A hold counts through its last frame inclusive; once ended it is dropped for good.
    std::erase_if(current_, [frame](const KeyHold& h) { return h.last < frame; });
    for (const KeyHold& h : current_) table[h.key] = 1;
}
