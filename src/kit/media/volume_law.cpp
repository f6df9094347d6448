/*
 * Turns a volume setting of 0 to 255 into a level in hundredths of a decibel, and then into a gain
 * for samples.
 */
#include "kit/media/volume_law.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kHundredthsPerDecibel = 100.0;
constexpr double kDecibelsPerDecade = 10.0;  // the setting counts like power
constexpr double kAmplitudeDecibels = 20.0;  // a sample is an amplitude
}  // namespace

std::optional<int> volume_level_hundredths(int volume) {
    if (volume <= 0) return std::nullopt;
    const double ratio = static_cast<double>(std::min(volume, kFullVolume)) / kFullVolume;
    // Volume 128: 1000 * log10(128/255) = -299.3, cut to -299; volume_gain then gives
    // 10^(-2.99/20), about 0.709.
    return static_cast<int>(
        std::trunc(kHundredthsPerDecibel * kDecibelsPerDecade * std::log10(ratio)));
}

float volume_gain(int volume) {
    const auto level = volume_level_hundredths(volume);
    if (!level) return 0.0f;
    const double decibels = *level / kHundredthsPerDecibel;
    return static_cast<float>(std::pow(10.0, decibels / kAmplitudeDecibels));
}
