// Sound as the mixer plays it, and sound as a decoder hands it over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The one format every sound is converted to once, at load: the audio device's format.
inline constexpr int kDeviceRate = 48000;
inline constexpr int kDeviceChannels = 2;
inline constexpr int kFullScale = 32768;  // int16 samples run from -kFullScale to kFullScale - 1

// Sample rates a file may have, and the longest sound accepted (the game's music runs minutes).
inline constexpr int kMinSourceRate = 1000;
inline constexpr int kMaxSourceRate = 384000;
inline constexpr int kMaxSoundSeconds = 600;

// 48000 Hz, stereo, interleaved signed 16-bit samples.
struct SoundClip {
    std::vector<int16_t> samples;
    size_t frames() const { return samples.size() / kDeviceChannels; }
};

// A file's own rate and one or two channels, interleaved, full scale at -1 and 1.
struct DecodedSound {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

inline bool source_format_allowed(long long rate, long long channels) {
    return rate >= kMinSourceRate && rate <= kMaxSourceRate && (channels == 1 || channels == 2);
}

inline bool length_allowed(uint64_t frames, int rate) {
    return frames <= static_cast<uint64_t>(rate) * kMaxSoundSeconds;
}
