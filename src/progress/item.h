// The item on the stack, the event draw, the roulette and the event countdown.
#pragma once

#include "shell/game_record.h"

void place_item(GameRecord& g);
int draw_event(int level);
void count_down_event(GameRecord& g);
void test_item_pickup(GameRecord& g);
void roulette_step(GameRecord& g);
