// Turning by table: each step is a quarter turn counterclockwise on screen.
#pragma once

#include <span>

#include "core/game_record.h"

struct RotationStep {
    int state;
    int next;
    ScratchSlot change[kPieceSlots];  // added to each scratch slot's column and row
};

// Every entry of the step table: four quarter turns for each of S, Z, J, L, T and I.
std::span<const RotationStep> rotation_steps();
// Moves the five RotationScratch slots by the table's change for `state` and returns the
// next state; any state without an entry (the O's 10, the Dot's 80, ...) is returned as it is.
int rotation_step(int state);
