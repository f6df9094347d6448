/*
 * Cuts equal frames out of a strip or grid picture: grid_frame maps a frame index to its
 * rectangle, or nothing when it falls outside the grid or the picture, and crop_picture copies
 * that rectangle row by row into a new picture.
 */
#include "kit/media/picture_frames.h"

#include <cstring>

std::optional<FrameRect> grid_frame(int index, int across, int down, int width, int height,
                                    int picture_width, int picture_height) {
    if (index < 0 || across <= 0 || down <= 0 || width <= 0 || height <= 0) return std::nullopt;
    const int column = index % across;
    const int row = index / across;
    if (row >= down) return std::nullopt;
    // Widened so that column times width cannot overflow int before the bounds test; index 5 with
    // across 4 gives column 1, row 1.
    const long long x = static_cast<long long>(column) * width;
    const long long y = static_cast<long long>(row) * height;
    if (x + width > picture_width || y + height > picture_height) return std::nullopt;
    return FrameRect{static_cast<int>(x), static_cast<int>(y), width, height};
}

Picture crop_picture(const Picture& picture, const FrameRect& rect) {
    Picture frame = make_picture(rect.width, rect.height, picture.has_alpha);
    const size_t row_bytes = static_cast<size_t>(rect.width) * kRgbaBytes;
    for (int y = 0; y < rect.height; ++y) {
        const size_t from = (static_cast<size_t>(rect.y + y) * picture.width + rect.x) * kRgbaBytes;
        std::memcpy(frame.rgba.data() + row_bytes * y, picture.rgba.data() + from, row_bytes);
    }
    return frame;
}
