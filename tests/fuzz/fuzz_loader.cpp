// One libFuzzer target per loader of the kit; the build names the loader in FUZZ_LOADER.
// A loader may refuse any input, but it must never touch memory outside it, and whatever it
// accepts must be a picture or sound the rest of the kit can use as it is.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "kit/media/bmp_decoder.h"
#include "kit/media/jpeg_decoder.h"
#include "kit/media/mp3_decoder.h"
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

// Each program calls one of these.
[[maybe_unused]] void fuzz_bmp(Bytes data) { check(decode_bmp(data)); }
[[maybe_unused]] void fuzz_png(Bytes data) { check(decode_png(data)); }
[[maybe_unused]] void fuzz_jpeg(Bytes data) { check(decode_jpeg(data)); }
[[maybe_unused]] void fuzz_wav(Bytes data) { check(decode_wav(data)); }
[[maybe_unused]] void fuzz_mp3(Bytes data) { check(decode_mp3(data)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FUZZ_LOADER(Bytes(data, size));
    return 0;
}
