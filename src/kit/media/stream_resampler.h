// The conversion to the device format (resampler.h) done piece by piece as a sound is decoded:
// samples in at the sound's own rate, device frames out, the very same ones that the whole-sound
// conversion gives. Only the few source frames still needed are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class StreamResampler {
public:
    // A new sound of `rate` and `channels` (1 or 2): forgets everything before.
    void start(int rate, int channels);
    // The next source samples, interleaved, signed 16-bit.
    void push(std::span<const int16_t> samples);
    // No more source samples come: the last ones can be converted.
    void finish() { finished_ = true; }
    // Up to `frames` device frames (interleaved stereo) into `out`, as many as the source
    // pushed so far allows; how many.
    size_t pull(int16_t* out, size_t frames);
    // Whether pull would give a frame now.
    bool ready() const;
    // Finished and every device frame pulled.
    bool drained() const;

private:
    // The source frame that output frame `out_frame` starts in.
    uint64_t source_frame_of(uint64_t out_frame) const;
    // The samples of a source frame, clamped to the frames of the sound as the whole-sound
    // conversion clamps them.
    const float* frame_samples(int64_t frame) const;

    uint64_t rate_ = 0;
    int channels_ = 0;
    bool finished_ = false;
    uint64_t received_ = 0;    // source frames pushed since the start
    uint64_t first_kept_ = 0;  // the source frame window_ begins with
    uint64_t next_out_ = 0;    // the next device frame to give
    std::vector<float> window_;
};
