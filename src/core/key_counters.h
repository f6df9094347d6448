// The keyboard as one frame counter per entry of the kit's key table (KeyCounters in
// game_record.h).
#pragma once

#include "kit/kit.h"  // the key codes

// Samples the kit's key table: a held key's counter rises by 1, a released one drops to 0.
// Always returns 0.
int update_key_counters();

// The counter modulo 9 equals 1: the first frame of a press, then every ninth frame held.
bool nine_frame_repeat(int key);
// The counter modulo 3 equals 1: one action every third frame while held.
bool three_frame_repeat(int key);
