// Cutting a picture into the equal frames of a strip or grid.
#pragma once

#include <optional>

#include "kit/media/picture.h"

struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Frame i of a grid of `across` by `down` frames of width x height: the rectangle at
// ((i % across) * width, (i / across) * height). Nothing if the frame lies outside the grid
// or outside a picture of picture_width x picture_height.
std::optional<FrameRect> grid_frame(int index, int across, int down, int width, int height,
                                    int picture_width, int picture_height);

// The pixels of `rect`, which must lie inside `picture`.
Picture crop_picture(const Picture& picture, const FrameRect& rect);
