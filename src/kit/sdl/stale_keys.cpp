/*
 * take marks every key down in the table; hide, run on each later table, zeroes those keys until
 * one is seen up, then forgets it.
 */
#include "kit/sdl/stale_keys.h"

void StaleKeys::take(const unsigned char table[kKeyTableSize]) {
    for (int k = 0; k < kKeyTableSize; ++k)
        if (table[k]) stale_.set(static_cast<size_t>(k));
}

void StaleKeys::hide(unsigned char table[kKeyTableSize]) {
    if (stale_.none()) return;
    for (int k = 0; k < kKeyTableSize; ++k) {
        if (!stale_.test(static_cast<size_t>(k))) continue;
        if (table[k])
            table[k] = 0;
        else
            stale_.reset(static_cast<size_t>(k));
    }
}
