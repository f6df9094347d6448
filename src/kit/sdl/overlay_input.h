// A player's press as the overlays hear it (kit/overlay.h): a key down, a pad button down, a
// click of the main mouse button or a tap (which SDL sends as such a click).
#pragma once

#include <SDL.h>

#include <optional>

#include "kit/overlay.h"

// The press an event is, if it is one; a click on the bars round the game's screen is none.
std::optional<OverlayInput> overlay_input(const SDL_Event& event);
