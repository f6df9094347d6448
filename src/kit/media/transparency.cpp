/*
 * Makes pure black see-through in pictures without their own alpha by rewriting the alpha byte of
 * every whole pixel; pictures with alpha are left untouched.
 */
#include "kit/media/transparency.h"

namespace {
constexpr uint8_t kClear = 0;
}  // namespace

void key_out_black(Picture& picture) {
    if (picture.has_alpha) return;
    for (size_t at = 0; at + kRgbaBytes <= picture.rgba.size(); at += kRgbaBytes) {
        const uint8_t* p = &picture.rgba[at];
        const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
        picture.rgba[at + kAlphaByte] = black ? kClear : kOpaqueAlpha;
    }
}
