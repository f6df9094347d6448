// Sound decoded while it plays, for sounds too long to keep decoded: each play buffer reads
// its own stream, a piece at a time, on the audio thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

#include "kit/media/sound_clip.h"

class SoundStream {
public:
    virtual ~SoundStream() = default;
    // Up to `frames` device frames (48000 Hz, interleaved stereo int16) into `out`; fewer only
    // at the end of the sound.
    virtual size_t read(int16_t* out, size_t frames) = 0;
    // Whether every frame has been read (decoding ahead as far as it takes to know).
    virtual bool at_end() = 0;
    // Back to the beginning of the sound.
    virtual void restart() = 0;
};

// Opens a new stream of one sound; nullptr if it cannot.
using StreamOpener = std::function<std::unique_ptr<SoundStream>()>;

// A sound as the mixer takes it: decoded whole, or opened as streams when played.
using LoadedSound = std::variant<SoundClip, StreamOpener>;
