// The arithmetic of the conversion to the device format, shared by the whole-sound and the
// streaming resampler so that both give the very same samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kit/media/sound_clip.h"

// A full-scale sample (-1..1) as int16, rounded, clipped at full scale.
inline int16_t to_int16(double value) {
    const double scaled = std::round(value * kFullScale);
    return static_cast<int16_t>(std::clamp(scaled, -double{kFullScale}, double{kFullScale - 1}));
}

// The Catmull-Rom curve through y1 (t = 0) and y2 (t = 1), shaped by y0 and y3.
inline double catmull_rom(double y0, double y1, double y2, double y3, double t) {
    const double c1 = 0.5 * (y2 - y0);
    const double c2 = y0 - 2.5 * y1 + 2.0 * y2 - 0.5 * y3;
    const double c3 = 0.5 * (y3 - y0) + 1.5 * (y1 - y2);
    return ((c3 * t + c2) * t + c1) * t + y1;
}

// An int16 sample from a decoder as a full-scale sample.
inline float from_int16(int16_t sample) { return static_cast<float>(sample) / kFullScale; }
