// The pixels of a one-pixel line, the same on every renderer: from the start point up to, but
// not including, the end point (so lines joined end to start never draw a pixel twice).
// A line with an end beyond kFarthestCoordinate draws nothing: walking it pixel by pixel
// would take ages for no visible result.
#pragma once

#include <SDL.h>

#include <vector>

#include "kit/sdl/screen_fit.h"

std::vector<SDL_Point> line_pixels(int x1, int y1, int x2, int y2);
