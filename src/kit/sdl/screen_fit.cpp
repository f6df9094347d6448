/*
 * Centres the 640x480 screen in an output at one uniform scale; a non-positive output size gives
 * an empty rectangle.
 */
#include "kit/sdl/screen_fit.h"

#include <algorithm>
#include <cmath>

ScreenRect fit_screen(int output_width, int output_height) {
    if (output_width <= 0 || output_height <= 0) return {};
    const double scale = std::min(static_cast<double>(output_width) / kScreenWidth,
                                  static_cast<double>(output_height) / kScreenHeight);
    ScreenRect rect;
    // Each side is capped at the output in case rounding overshoots; for 1366x768 the scale is
    // 1.6, giving a 1024x768 rectangle at x 171.
    rect.width = std::min(output_width, static_cast<int>(std::lround(kScreenWidth * scale)));
    rect.height = std::min(output_height, static_cast<int>(std::lround(kScreenHeight * scale)));
    rect.x = (output_width - rect.width) / 2;
    rect.y = (output_height - rect.height) / 2;
    return rect;
}
