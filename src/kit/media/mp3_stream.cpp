/*
 * Puts an Mp3Reader in front of a StreamResampler. at_end decodes pieces until the resampler has
 * output ready or is drained, and read pulls converted frames until the request is met or the end
 * comes. restart resets the reader, the resampler and `started_`, so a loop replays from the first
 * byte.
 */
#include "kit/media/mp3_stream.h"

Mp3Stream::Mp3Stream(SharedBytes file) : file_(std::move(file)), reader_(*file_) {}

void Mp3Stream::restart() {
    reader_.restart();
    resampler_ = StreamResampler{};
    started_ = false;
}

void Mp3Stream::decode_next() {
    switch (reader_.next()) {
        case Mp3Reader::Step::Samples:
            if (!started_) resampler_.start(reader_.rate(), reader_.channels());
            started_ = true;
            resampler_.push(reader_.samples());
            break;
        case Mp3Reader::Step::End:
        case Mp3Reader::Step::Failed: resampler_.finish(); break;
    }
}

size_t Mp3Stream::read(int16_t* out, size_t frames) {
    size_t done = 0;
    while (done < frames && !at_end())
        done += resampler_.pull(out + done * kDeviceChannels, frames - done);
    return done;
}

bool Mp3Stream::at_end() {
    while (!resampler_.ready() && !resampler_.drained()) decode_next();
    return resampler_.drained();
}

std::optional<StreamOpener> mp3_stream_opener(SharedBytes file) {
    if (!file) return std::nullopt;
    int16_t first[kDeviceChannels];
    // A throwaway stream must give one frame at load, so a file with no sound in it is refused
    // before any handle holds it.
    if (Mp3Stream(file).read(first, 1) == 0) return std::nullopt;
    return StreamOpener([file] { return std::make_unique<Mp3Stream>(file); });
}
