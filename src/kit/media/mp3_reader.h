// MPEG audio (MP3) decoded piece by piece through libmpg123, from bytes in memory: the whole
// decoding of a short sound and the streaming of a long one both read through this.
#pragma once

#include <mpg123.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "kit/media/byte_reader.h"

class Mp3Reader {
public:
    enum class Step { Samples, End, Failed };

    // `data` must outlive the reader.
    explicit Mp3Reader(Bytes data);

    // Decodes on to the next piece of samples (Samples: samples() holds them), the end of the
    // stream, or a failure: damage the decoder cannot pass, a stream that changes its rate or
    // channels halfway, a rate or channel count the kit refuses, or more than
    // kMaxSoundSeconds of sound.
    Step next();
    // The samples of the last Samples step: signed 16-bit, interleaved.
    std::span<const int16_t> samples() const { return {drained_.data(), drained_count_}; }
    // The stream's format, known from the first Samples step on (0 before).
    int rate() const { return rate_; }
    int channels() const { return channels_; }

    // Back to the first byte, as new.
    void restart();

private:
    struct HandleCloser {
        void operator()(mpg123_handle* handle) const { mpg123_delete(handle); }
    };

    bool take_format();

    Bytes data_;
    std::unique_ptr<mpg123_handle, HandleCloser> handle_;
    std::vector<int16_t> drained_;
    size_t drained_count_ = 0;
    size_t fed_ = 0;
    uint64_t frames_ = 0;
    int rate_ = 0;
    int channels_ = 0;
    bool ended_ = false;
};
