// One libFuzzer target per loader of the kit; the build names the loader in FUZZ_LOADER.
// A loader may refuse any input, but it must never touch memory outside it, and whatever it
// accepts must be a picture or sound the rest of the kit can use as it is.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "kit/media/bmp_decoder.h"
#include "kit/media/jpeg_decoder.h"
#include "kit/media/mp3_decoder.h"
#include "kit/media/mp3_stream.h"
#include "kit/media/png_decoder.h"
#include "kit/media/resampler.h"
#include "kit/media/wav_decoder.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

void check(const std::optional<Picture>& picture) {
    if (!picture) return;
    require(picture_side_allowed(picture->width) && picture_side_allowed(picture->height));
    require(picture->rgba.size() ==
            static_cast<size_t>(picture->width) * picture->height * kRgbaBytes);
}

// An accepted sound goes on through the conversion every loaded sound takes.
void check(const std::optional<DecodedSound>& sound) {
    if (!sound) return;
    require(source_format_allowed(sound->rate, sound->channels));
    require(sound->frames() > 0 && sound->samples.size() % sound->channels == 0);
    require(length_allowed(sound->frames(), sound->rate));
    for (float sample : sound->samples) require(std::isfinite(sample));
    const SoundClip clip = to_device_format(*sound);
    require(clip.frames() > 0 && clip.samples.size() % kDeviceChannels == 0);
}

// Plays a stream as the mixer does, a device callback's worth at a time, to its end; then
// restarts it and reads once more. The opener promised at least one frame.
void play_through(const StreamOpener& open) {
    constexpr size_t kCallbackFrames = 512;
    std::array<int16_t, kCallbackFrames * kDeviceChannels> out;
    const std::unique_ptr<SoundStream> stream = open();
    require(stream != nullptr);
    auto read_piece = [&] {
        const size_t got = stream->read(out.data(), kCallbackFrames);
        require(got == kCallbackFrames || (got < kCallbackFrames && stream->at_end()));
        return got;
    };
    const size_t first = read_piece();
    require(first > 0);
    while (!stream->at_end()) read_piece();
    stream->restart();
    require(read_piece() == first);
}

// Each program calls one of these.
[[maybe_unused]] void fuzz_bmp(Bytes data) { check(decode_bmp(data)); }
[[maybe_unused]] void fuzz_png(Bytes data) { check(decode_png(data)); }
[[maybe_unused]] void fuzz_jpeg(Bytes data) { check(decode_jpeg(data)); }
[[maybe_unused]] void fuzz_wav(Bytes data) { check(decode_wav(data)); }
// The game keeps an MP3 compressed and decodes it while it plays.
[[maybe_unused]] void fuzz_mp3(Bytes data) {
    check(decode_mp3(data));
    const auto opener =
        mp3_stream_opener(std::make_shared<const std::vector<uint8_t>>(data.begin(), data.end()));
    if (opener) play_through(*opener);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FUZZ_LOADER(Bytes(data, size));
    return 0;
}
