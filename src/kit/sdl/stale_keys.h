// Keys still held from something that had the keyboard before the game got it back (the
// settings screen): they count as up until they are let go, so that the press that closed the
// screen, or an arrow still held from it, never reaches the game as a press of its own.
#pragma once

#include <bitset>

#include "kit/kit.h"

class StaleKeys {
public:
    // Every key down in `table` is stale from now on.
    void take(const unsigned char table[kKeyTableSize]);
    // Clears the entries of stale keys still down; a key found up is stale no more.
    void hide(unsigned char table[kKeyTableSize]);

private:
    std::bitset<kKeyTableSize> stale_;
};
