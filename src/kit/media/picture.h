// A decoded picture: RGBA8 pixels, rows top to bottom, no padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Pictures larger than this on either side are refused: the game's biggest is the screen.
inline constexpr int kMaxPictureSide = 4096;
inline constexpr int kRgbaBytes = 4;
inline constexpr int kAlphaByte = 3;  // R, G, B, then A
inline constexpr uint8_t kChannelMax = 255;
inline constexpr uint8_t kOpaqueAlpha = kChannelMax;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * kRgbaBytes
    bool has_alpha = false;     // whether the file carried an alpha channel (or PNG transparency)
};

inline bool picture_side_allowed(long long side) { return side > 0 && side <= kMaxPictureSide; }

// A blank (all zero) picture of a size that picture_side_allowed accepts.
inline Picture make_picture(int width, int height, bool has_alpha) {
    Picture p;
    p.width = width;
    p.height = height;
    p.has_alpha = has_alpha;
    p.rgba.assign(static_cast<size_t>(width) * height * kRgbaBytes, 0);
    return p;
}
