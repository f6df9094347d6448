#include "kit/media/mp3_reader.h"

#include <algorithm>

#include "kit/media/sound_clip.h"

namespace {

// How far the decoder may search for the next frame after damage, and the pieces it is fed
// and drained in. A piece of two frames' samples keeps the check of a file at load and each
// step on the audio thread short.
constexpr long kResyncLimitBytes = 4096;
constexpr size_t kFeedBytes = 64 * 1024;
constexpr size_t kSamplesPerChannelInAFrame = 1152;  // the most an MPEG audio frame holds
constexpr size_t kFramesPerPiece = 2;
constexpr size_t kMostChannels = 2;
constexpr size_t kDrainSamples = kFramesPerPiece * kSamplesPerChannelInAFrame * kMostChannels;

// A decoder that reads from memory fed to it, quietly, and gives signed 16-bit samples at
// whatever rate and channel count the stream has.
mpg123_handle* open_decoder() {
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h) return nullptr;
    const long* rates = nullptr;
    size_t rate_count = 0;
    mpg123_rates(&rates, &rate_count);
    bool ok = mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
              mpg123_param(h, MPG123_RESYNC_LIMIT, kResyncLimitBytes, 0) == MPG123_OK &&
              mpg123_format_none(h) == MPG123_OK;
    for (size_t i = 0; ok && i < rate_count; ++i)
        ok = mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) ==
             MPG123_OK;
    if (!ok || mpg123_open_feed(h) != MPG123_OK) {
        mpg123_delete(h);
        return nullptr;
    }
    return h;
}

}  // namespace

Mp3Reader::Mp3Reader(Bytes data) : data_(data), drained_(kDrainSamples) { restart(); }

void Mp3Reader::restart() {
    drained_count_ = 0;
    fed_ = 0;
    frames_ = 0;
    ended_ = false;
    // A new stream on the decoder it has: nothing to allocate on a loop. The decoder then
    // reports no new format for the same stream, so the format found before stays.
    if (handle_ && mpg123_open_feed(handle_.get()) == MPG123_OK) return;
    handle_.reset(open_decoder());
    rate_ = 0;
    channels_ = 0;
}

bool Mp3Reader::take_format() {
    long rate = 0;
    int channels = 0, encoding = 0;
    mpg123_getformat(handle_.get(), &rate, &channels, &encoding);
    // A stream that changes its rate or channels halfway is not one sound.
    if (rate_ != 0 && (rate_ != rate || channels_ != channels)) return false;
    if (!source_format_allowed(rate, channels)) return false;
    rate_ = static_cast<int>(rate);
    channels_ = channels;
    return true;
}

Mp3Reader::Step Mp3Reader::next() {
    drained_count_ = 0;
    if (!handle_) return Step::Failed;
    while (!ended_) {
        size_t bytes = 0;
        const int result =
            mpg123_read(handle_.get(), drained_.data(), drained_.size() * sizeof(int16_t), &bytes);
        drained_count_ = bytes / sizeof(int16_t);
        if (channels_ != 0) frames_ += drained_count_ / channels_;
        if (rate_ != 0 && !length_allowed(frames_, rate_)) return Step::Failed;
        if (result == MPG123_NEW_FORMAT) {
            if (!take_format()) return Step::Failed;
        } else if (result == MPG123_NEED_MORE) {
            if (fed_ == data_.size()) {
                ended_ = true;
            } else {
                const size_t piece = std::min(kFeedBytes, data_.size() - fed_);
                if (mpg123_feed(handle_.get(), data_.data() + fed_, piece) != MPG123_OK)
                    return Step::Failed;
                fed_ += piece;
            }
        } else if (result == MPG123_DONE) {
            ended_ = true;
        } else if (result != MPG123_OK) {
            return Step::Failed;
        }
        if (drained_count_ > 0) return Step::Samples;
    }
    return Step::End;
}
