/*
 * Walks the line with Bresenham's integer error term, pushing each pixel before it steps. The end
 * point itself is therefore never pushed, and equal ends give an empty list.
 */
#include "kit/sdl/line_pixels.h"

#include <algorithm>
#include <cstdlib>

std::vector<SDL_Point> line_pixels(int x1, int y1, int x2, int y2) {
    for (const int c : {x1, y1, x2, y2})
        if (c < -kFarthestCoordinate || c > kFarthestCoordinate) return {};
    // Bresenham's walk.
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int step_x = x1 < x2 ? 1 : -1;
    const int step_y = y1 < y2 ? 1 : -1;
    std::vector<SDL_Point> pixels;
    // The walk takes max(|dx|, |dy|) steps with one pixel each; dy is negative here.
    pixels.reserve(static_cast<size_t>(std::max(dx, -dy)));
    int error = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        pixels.push_back({x, y});
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y += step_y;
        }
    }
    return pixels;
}
