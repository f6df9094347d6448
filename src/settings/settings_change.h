// A save changes only what the player changed: two instances of the game (or a player and an
// editor) each keep their own choices in the one file instead of writing back a whole old copy.
#pragma once

#include "settings/player_settings.h"

// `current` (the file as it is now) with every setting that differs between `before` (what this
// instance loaded or last saved) and `after` (its settings now) taken from `after`. A key or pad
// button that a changed action takes leaves the actions this change does not touch.
PlayerSettings with_changes(const PlayerSettings& current, const PlayerSettings& before,
                            const PlayerSettings& after);
