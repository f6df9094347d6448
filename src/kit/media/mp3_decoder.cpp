/*
 * Decodes a whole MP3 by taking pieces from Mp3Reader until End, widening each sample with
 * from_int16. A failure, an unknown rate or no frames gives nothing.
 */
#include "kit/media/mp3_decoder.h"

#include "kit/media/mp3_reader.h"
#include "kit/media/resample_math.h"

std::optional<DecodedSound> decode_mp3(Bytes data) {
    Mp3Reader reader(data);
    DecodedSound sound;
    for (;;) {
        const Mp3Reader::Step step = reader.next();
        if (step == Mp3Reader::Step::Failed) return std::nullopt;
        if (step == Mp3Reader::Step::End) break;
        for (int16_t s : reader.samples()) sound.samples.push_back(from_int16(s));
    }
    sound.rate = reader.rate();
    sound.channels = reader.channels();
    if (sound.rate == 0 || sound.frames() == 0) return std::nullopt;
    return sound;
}
