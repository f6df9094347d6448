#include "kit/media/mp3_decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <memory>

namespace {

// How far the decoder may search for the next frame after damage, and the pieces it is fed
// and drained in.
constexpr long kResyncLimitBytes = 4096;
constexpr size_t kFeedBytes = 64 * 1024;
constexpr size_t kDrainSamples = 16 * 1024;

struct HandleCloser {
    void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
};
using DecoderHandle = std::unique_ptr<mpg123_handle, HandleCloser>;

// A decoder that reads from memory fed to it, quietly, and gives signed 16-bit samples at
// whatever rate and channel count the stream has.
DecoderHandle open_decoder() {
    DecoderHandle handle(mpg123_new(nullptr, nullptr));
    if (!handle) return nullptr;
    mpg123_handle* h = handle.get();
    const long* rates = nullptr;
    size_t rate_count = 0;
    mpg123_rates(&rates, &rate_count);
    bool ok = mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
              mpg123_param(h, MPG123_RESYNC_LIMIT, kResyncLimitBytes, 0) == MPG123_OK &&
              mpg123_format_none(h) == MPG123_OK;
    for (size_t i = 0; ok && i < rate_count; ++i)
        ok = mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) ==
             MPG123_OK;
    if (!ok || mpg123_open_feed(h) != MPG123_OK) return nullptr;
    return handle;
}

}  // namespace

std::optional<DecodedSound> decode_mp3(Bytes data) {
    DecoderHandle decoder = open_decoder();
    if (!decoder) return std::nullopt;
    mpg123_handle* h = decoder.get();

    DecodedSound sound;
    std::vector<int16_t> drained(kDrainSamples);
    size_t fed = 0;
    for (;;) {
        size_t bytes = 0;
        const int result = mpg123_read(h, drained.data(), drained.size() * sizeof(int16_t), &bytes);
        const size_t samples = bytes / sizeof(int16_t);
        for (size_t i = 0; i < samples; ++i)
            sound.samples.push_back(static_cast<float>(drained[i]) / kFullScale);
        if (sound.rate != 0 && !length_allowed(sound.frames(), sound.rate)) return std::nullopt;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(h, &rate, &channels, &encoding);
            // A stream that changes its rate or channels halfway is not one sound.
            if (sound.rate != 0 && (sound.rate != rate || sound.channels != channels))
                return std::nullopt;
            if (!source_format_allowed(rate, channels)) return std::nullopt;
            sound.rate = static_cast<int>(rate);
            sound.channels = channels;
        } else if (result == MPG123_NEED_MORE) {
            if (fed == data.size()) break;
            const size_t piece = std::min(kFeedBytes, data.size() - fed);
            if (mpg123_feed(h, data.data() + fed, piece) != MPG123_OK) return std::nullopt;
            fed += piece;
        } else if (result == MPG123_DONE) {
            break;
        } else if (result != MPG123_OK) {
            return std::nullopt;
        }
    }
    if (sound.rate == 0 || sound.frames() == 0) return std::nullopt;
    return sound;
}
