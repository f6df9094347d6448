// Keys for the benchmark's play: the piece wanders, turns and hurries down, the gag comes now
// and then, and Enter now and then (which starts a new game after a game over).
#pragma once

#include <random>

// Sets the entries of the keys held in this sample; leaves the others as they are.
void hold_play_keys(std::mt19937& chance, unsigned char* table);
