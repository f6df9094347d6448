/*
 * Counts, per key, the frames it has been held, sampled once a frame.
 */
#include "core/key_counters.h"

#include "core/game_record.h"
#include "kit/kit.h"

int KeyCounters[kKeyTableSize];

int update_key_counters() {
    unsigned char held[kKeyTableSize] = {};
    kit_read_keys(held);
    for (int k = 0; k < kKeyTableSize; ++k) KeyCounters[k] = held[k] ? KeyCounters[k] + 1 : 0;
    return 0;
}

// Held counts of 1, 10, 19 pass; 0, a released key, never does.
bool nine_frame_repeat(int key) { return KeyCounters[key] % 9 == 1; }
bool three_frame_repeat(int key) { return KeyCounters[key] % 3 == 1; }
