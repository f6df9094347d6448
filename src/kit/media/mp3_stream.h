// An MP3 file kept compressed in memory and decoded as it plays, to the device format.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/media/mp3_reader.h"
#include "kit/media/sound_stream.h"
#include "kit/media/stream_resampler.h"

using SharedBytes = std::shared_ptr<const std::vector<uint8_t>>;

class Mp3Stream : public SoundStream {
public:
    explicit Mp3Stream(SharedBytes file);

    // Where the file is damaged past the decoder's mending, the sound ends there.
    size_t read(int16_t* out, size_t frames) override;
    bool at_end() override;
    void restart() override;

private:
    // Decodes the next piece of the file into the resampler (or finishes it at the end).
    void decode_next();

    SharedBytes file_;
    Mp3Reader reader_;
    StreamResampler resampler_;
    bool started_ = false;  // the resampler knows the reader's format
};

// Opens streams of the file, each checked to decode to some sound; nothing if the file's
// first stream gives none.
std::optional<StreamOpener> mp3_stream_opener(SharedBytes file);
