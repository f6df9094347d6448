#include "scenario/held_keys.h"

#include <algorithm>

HeldKeys::HeldKeys(std::vector<KeyHold> holds) : holds_(std::move(holds)) {
    std::stable_sort(holds_.begin(), holds_.end(),
                     [](const KeyHold& a, const KeyHold& b) { return a.first < b.first; });
}

void HeldKeys::fill(int frame, unsigned char* table) {
    while (next_ < holds_.size() && holds_[next_].first <= frame) current_.push_back(holds_[next_++]);
    std::erase_if(current_, [frame](const KeyHold& h) { return h.last < frame; });
    for (const KeyHold& h : current_) table[h.key] = 1;
}
