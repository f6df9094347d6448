#include "kit/media/stream_resampler.h"

#include <algorithm>

#include "kit/media/resample_math.h"
#include "kit/media/sound_clip.h"

namespace {
// The curve for output between source frames i and i + 1 reads frames i - 1 to i + 2.
constexpr uint64_t kFramesBehind = 1;
constexpr uint64_t kFramesAhead = 2;
}  // namespace

void StreamResampler::start(int rate, int channels) {
    rate_ = static_cast<uint64_t>(rate);
    channels_ = channels;
    finished_ = false;
    received_ = 0;
    first_kept_ = 0;
    next_out_ = 0;
    window_.clear();
}

void StreamResampler::push(std::span<const int16_t> samples) {
    if (channels_ <= 0) return;
    for (int16_t s : samples) window_.push_back(from_int16(s));
    received_ += samples.size() / static_cast<size_t>(channels_);
}

uint64_t StreamResampler::source_frame_of(uint64_t out_frame) const {
    return out_frame * rate_ / kDeviceRate;
}

const float* StreamResampler::frame_samples(int64_t frame) const {
    const int64_t last = static_cast<int64_t>(received_) - 1;
    const uint64_t f = static_cast<uint64_t>(std::clamp<int64_t>(frame, 0, last));
    return window_.data() + (f - first_kept_) * channels_;
}

size_t StreamResampler::pull(int16_t* out, size_t frames) {
    size_t done = 0;
    for (; done < frames && ready(); ++done, ++next_out_) {
        const uint64_t scaled = next_out_ * rate_;
        const int64_t n = static_cast<int64_t>(scaled / kDeviceRate);
        const double t = static_cast<double>(scaled % kDeviceRate) / kDeviceRate;
        // The four frames the curve reads, found once for both channels.
        const float* y0 = frame_samples(n - 1);
        const float* y1 = frame_samples(n);
        const float* y2 = frame_samples(n + 1);
        const float* y3 = frame_samples(n + 2);
        for (int c = 0; c < kDeviceChannels; ++c) {
            const int channel = std::min(c, channels_ - 1);
            out[done * kDeviceChannels + c] = to_int16(
                catmull_rom(y0[channel], y1[channel], y2[channel], y3[channel], t));
        }
    }
    // Frames before the next curve's first are no longer needed.
    const uint64_t next_source = source_frame_of(next_out_);
    const uint64_t keep_from =
        std::min(next_source - std::min(next_source, kFramesBehind), received_);
    if (keep_from > first_kept_) {
        const auto dropped = static_cast<ptrdiff_t>((keep_from - first_kept_) * channels_);
        window_.erase(window_.begin(), window_.begin() + dropped);
        first_kept_ = keep_from;
    }
    return done;
}

bool StreamResampler::ready() const {
    if (rate_ == 0) return false;
    const uint64_t i = source_frame_of(next_out_);
    // The whole-sound conversion ends with the output frame that starts in the last source
    // frame; before the end every frame the curve reads must be here.
    return finished_ ? i < received_ : i + kFramesAhead < received_;
}

bool StreamResampler::drained() const {
    return finished_ && source_frame_of(next_out_) >= received_;
}
