// The game's screen and where it sits in a window of any shape.
#pragma once

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
// Drawing coordinates are taken as lying within this distance of the origin: anything
// further is far off the screen, and keeping to it keeps sizes clear of overflow.
inline constexpr int kFarthestCoordinate = 1 << 15;

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The screen scaled by one factor on both axes to the largest size that fits an output of
// output_width x output_height pixels, centred; the rest of the output is left black.
ScreenRect fit_screen(int output_width, int output_height);
