// The replay player's controls, read from the window's key table after each shown frame: the
// keyboard by key code, and a pad through the game's keys its buttons hold (the d-pad as the
// arrows, A or Start as Enter, Y as N). None of it reaches the game, which reads the file.
//
//   Space, Enter (pad A)   pause / continue      Left, Right (d-pad)  10 s back / forward
//   Up, Down (d-pad)       faster / slower       1 .. 7               1/4x .. 8x, fastest
//   [ ], PgUp, PgDn        piece back / forward  N (pad Y), .         one frame forward
//   Home, R                restart               End                  the last frame
//   Q, Backspace           leave
#pragma once

#include "kit/kit.h"
#include "replay/replay_player.h"

class ReplayControls {
public:
    // Acts on the keys pressed since the last table; a jump or a step held repeats.
    void take(const unsigned char* keys, ReplayPlayer& player);

private:
    int held_[kKeyTableSize] = {};  // shown frames each key has been held
};
