/*
 * Recognises WAV and MP3 files by their opening bytes and turns them into sounds for the mixer.
 * decode_sound decodes either kind whole and resamples it to the device format.
 * load_playable_sound hands MP3 data still compressed to the stream opener and decodes only WAV
 * whole.
 */
#include "kit/media/sound_decoder.h"

#include "kit/media/asset_file.h"
#include "kit/media/mp3_decoder.h"
#include "kit/media/mp3_stream.h"
#include "kit/media/resampler.h"
#include "kit/media/wav_decoder.h"

namespace {

// The byte offset of the "WAVE" form tag, after "RIFF" and the size field.
constexpr uint64_t kWaveFormField = 8;
// An MPEG audio frame starts with eleven set bits; the two layer bits after the version may
// not be 00 (reserved).
constexpr uint8_t kSyncByte = 0xFF;
constexpr uint8_t kSyncHighBits = 0xE0;
constexpr uint8_t kLayerBits = 0x06;

bool starts_with_mpeg_frame(Bytes data) {
    // Checks the sync bits and the nonzero layer bits; anything else, including data shorter than
    // two bytes, is not an MPEG frame.
    return data.size() >= 2 && data[0] == kSyncByte && (data[1] & kSyncHighBits) == kSyncHighBits &&
           (data[1] & kLayerBits) != 0;
}

}  // namespace

SoundFormat detect_sound_format(Bytes data) {
    if (has_tag(data, 0, "RIFF") && has_tag(data, kWaveFormField, "WAVE")) return SoundFormat::Wav;
    if (has_tag(data, 0, "ID3") || starts_with_mpeg_frame(data)) return SoundFormat::Mp3;
    return SoundFormat::Unknown;
}

std::optional<SoundClip> decode_sound(Bytes data) {
    std::optional<DecodedSound> decoded;
    switch (detect_sound_format(data)) {
        case SoundFormat::Wav: decoded = decode_wav(data); break;
        case SoundFormat::Mp3: decoded = decode_mp3(data); break;
        case SoundFormat::Unknown: break;
    }
    if (!decoded) return std::nullopt;
    return to_device_format(*decoded);
}

std::optional<SoundClip> load_sound_file(const std::string& path) {
    const auto bytes = read_asset_file(path);
    if (!bytes) return std::nullopt;
    return decode_sound(*bytes);
}

std::optional<LoadedSound> load_playable_sound(const std::string& path) {
    auto bytes = read_asset_file(path);
    if (!bytes) return std::nullopt;
    if (detect_sound_format(*bytes) == SoundFormat::Mp3)
        return mp3_stream_opener(std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)));
    return decode_sound(*bytes);
}
