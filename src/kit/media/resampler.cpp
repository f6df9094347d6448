/*
 * Converts a whole decoded sound to 48000 Hz stereo int16, using Catmull-Rom interpolation over
 * four neighbouring source frames for each output frame and channel.
 */
#include "kit/media/resampler.h"

#include <algorithm>

#include "kit/media/resample_math.h"

SoundClip to_device_format(const DecodedSound& sound) {
    SoundClip clip;
    const uint64_t in_frames = sound.frames();
    if (in_frames == 0 || sound.rate <= 0) return clip;
    const uint64_t rate = static_cast<uint64_t>(sound.rate);
    // Rounded up: 3 frames at 22050 Hz give ceil(144000 / 22050) = 7 output frames.
    const uint64_t out_frames = (in_frames * kDeviceRate + rate - 1) / rate;
    clip.samples.resize(out_frames * kDeviceChannels);

    const int64_t last = static_cast<int64_t>(in_frames) - 1;
    auto at = [&](int64_t frame, int channel) {
        // Clamping repeats the first and last frame past the edges, and mono reads channel 0 for
        // both sides.
        const int64_t f = std::clamp<int64_t>(frame, 0, last);
        return double{sound.samples[f * sound.channels + std::min(channel, sound.channels - 1)]};
    };
    for (uint64_t j = 0; j < out_frames; ++j) {
        // Exact position in the source: the whole frame and the fraction past it.
        const uint64_t scaled = j * rate;
        // Integer arithmetic keeps the position exact: j = 1 at 22050 Hz gives i = 0 and t =
        // 22050/48000.
        const int64_t i = static_cast<int64_t>(scaled / kDeviceRate);
        const double t = static_cast<double>(scaled % kDeviceRate) / kDeviceRate;
        for (int c = 0; c < kDeviceChannels; ++c) {
            const double v = catmull_rom(at(i - 1, c), at(i, c), at(i + 1, c), at(i + 2, c), t);
            clip.samples[j * kDeviceChannels + c] = to_int16(v);
        }
    }
    return clip;
}
