// The measurements that each run in a fresh child process of the benchmark, reporting
// through child_output.h. Each returns the process's exit status.
#pragma once

// The real game: reports first_present as soon as its first frame is on screen, then its
// peak memory, and ends.
int role_startup();
// The real game: Enter on the title, then `frames` frames of play with random keys; reports
// the pacing of the presents, the process's CPU share and its peak memory.
int role_play(int frames);
// The real game on whatever renderer the environment names (the benchmark asks for SDL's
// software renderer offscreen): each heavy state held for `frames` frames; reports the CPU
// time of logic plus drawing per frame.
int role_frame_cost(int frames);
// The game's logic alone through the scripted kit for `frames` frames; reports the rate.
int role_logic(int frames);
// The real game: Enter on the title, the first piece brought into view and kept from falling,
// then `presses` arrow presses through XTest; reports the input delay (input_delay_probe.h).
int role_input_delay(int presses);
