// Turning by table: each step is a quarter turn counterclockwise on screen.
#pragma once

// Moves the five RotationScratch slots by the table's change for `state` and returns the
// next state; any state without an entry (the O's 10, the Dot's 80, ...) is returned as it is.
int rotation_step(int state);
