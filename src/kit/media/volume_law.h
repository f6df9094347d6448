// The loudness of a sound's volume setting, 0 to 255: 10 * log10(volume / 255) decibels, cut
// toward zero to hundredths of a decibel; 0 or less is silence, above 255 counts as 255.
#pragma once

#include <optional>

inline constexpr int kFullVolume = 255;

// The level in hundredths of a decibel (0 at full volume, negative below); nothing: silent.
std::optional<int> volume_level_hundredths(int volume);

// The factor a sample is multiplied by at that volume (0 when silent, 1 at full volume).
float volume_gain(int volume);
