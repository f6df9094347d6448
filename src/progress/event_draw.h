// The event a new item holds: a pick by kit_random from the level's row of events.
#pragma once

// Items lie on the board only from this level on.
inline constexpr int kFirstItemLevel = 3;

// The event a new item holds at this level.
int draw_event(int level);
