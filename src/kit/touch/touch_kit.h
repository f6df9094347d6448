// A back end that passes every call on to another one (the window) and adds the keys that the
// web page's touch controls hold to the key table the game reads: a touch on the page's "left"
// button is the left arrow key held, for the game, the recorder and the replays alike. A press
// let go before the game read the keys (a quick tap, a click, a key on the focused button) still
// reads as held once.
#pragma once

#include <array>

#include "kit/forwarding_kit.h"

class TouchKit : public ForwardingKit {
public:
    using ForwardingKit::ForwardingKit;

    // The key of DirectInput code `code` is held (or let go) by a touch control; codes outside
    // the table are ignored.
    void hold(int code, bool held) {
        if (code < 0 || code >= static_cast<int>(held_.size())) return;
        held_[code] = held ? 1 : 0;
        if (held) unread_[code] = 1;
    }

    int read_keys(unsigned char table[256]) override {
        const int result = inner().read_keys(table);
        for (size_t k = 0; k < held_.size(); ++k) table[k] |= held_[k] | unread_[k];
        unread_.fill(0);
        return result;
    }

private:
    std::array<unsigned char, 256> held_{};
    std::array<unsigned char, 256> unread_{};  // pressed since the last read
};
