// The keyboard as 256 per-key frame counters (KeyCounters in game_record.h).
#pragma once

// DirectInput key codes of the keys the game reads.
inline constexpr int kKeyEnter = 28;
inline constexpr int kKeyN = 49;
inline constexpr int kKeyUp = 200;
inline constexpr int kKeyLeft = 203;
inline constexpr int kKeyRight = 205;
inline constexpr int kKeyDown = 208;

// Samples the kit's key table: a held key's counter rises by 1, a released one drops to 0.
// Always returns 0.
int update_key_counters();

// The counter modulo 9 equals 1: the first frame of a press, then every ninth frame held.
bool nine_frame_repeat(int key);
// The counter modulo 3 equals 1: one action every third frame while held.
bool three_frame_repeat(int key);
