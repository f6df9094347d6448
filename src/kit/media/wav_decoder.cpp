/*
 * Decodes a RIFF WAVE file held in memory into float samples at the file's own rate. decode_wav
 * walks the chunks inside the RIFF size. It reads the first fmt chunk through read_format into a
 * WavFormat and remembers the first data chunk. sample_value then converts each sample of that
 * chunk to the -1..1 range, by the format's width and kind.
 */
#include "kit/media/wav_decoder.h"

#include <cmath>
#include <cstring>

namespace {

// The floating-point number whose bits these are (std::bit_cast, which not every C++ library
// has yet).
template <typename Float, typename Bits>
Float from_bits(Bits bits) {
    static_assert(sizeof(Float) == sizeof(Bits));
    Float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

constexpr uint64_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr uint64_t kRiffSizeField = 4;
constexpr uint64_t kFormField = 8;
constexpr uint64_t kChunkHeaderBytes = 8;  // name, size
constexpr uint64_t kChunkSizeField = 4;

constexpr uint64_t kFmtMinBytes = 16;
constexpr uint64_t kFmtTagField = 0, kFmtChannelsField = 2, kFmtRateField = 4,
                   kFmtByteRateField = 8, kFmtBlockAlignField = 12, kFmtBitsField = 14;
constexpr uint64_t kExtensibleMinBytes = 40;
constexpr uint64_t kExtensibleSubformatField = 24;  // the first two bytes of the GUID: the tag

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;

enum class SampleKind { Unsigned8, Signed, Float };

struct WavFormat {
    int channels = 0;
    int rate = 0;
    int bytes_per_sample = 0;
    SampleKind kind = SampleKind::Signed;
};

std::optional<WavFormat> read_format(Bytes chunk) {
    if (chunk.size() < kFmtMinBytes) return std::nullopt;
    // Dereferenced without a check because the 16-byte minimum above covers every field up to bits
    // at offset 14.
    uint16_t tag = *read_u16(chunk, kFmtTagField);
    const uint16_t channels = *read_u16(chunk, kFmtChannelsField);
    const uint32_t rate = *read_u32(chunk, kFmtRateField);
    const uint32_t byte_rate = *read_u32(chunk, kFmtByteRateField);
    const uint16_t block_align = *read_u16(chunk, kFmtBlockAlignField);
    const uint16_t bits = *read_u16(chunk, kFmtBitsField);
    // An extensible format carries its real tag at the start of the subformat GUID, so it needs
    // the 40-byte layout.
    if (tag == kTagExtensible) {
        if (chunk.size() < kExtensibleMinBytes) return std::nullopt;
        tag = *read_u16(chunk, kExtensibleSubformatField);
    }
    if (!source_format_allowed(rate, channels)) return std::nullopt;
    const bool pcm = tag == kTagPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floating = tag == kTagFloat && (bits == 32 || bits == 64);
    if (!pcm && !floating) return std::nullopt;

    WavFormat format;
    format.channels = channels;
    format.rate = static_cast<int>(rate);
    format.bytes_per_sample = bits / kBitsPerByte;
    format.kind = floating    ? SampleKind::Float
                  : bits == 8 ? SampleKind::Unsigned8
                              : SampleKind::Signed;
    // Block align must be exactly one frame (stereo 16-bit gives 4), and the byte rate must equal
    // the rate times that.
    if (block_align != channels * format.bytes_per_sample) return std::nullopt;
    if (byte_rate != uint64_t{rate} * block_align) return std::nullopt;
    return format;
}

float sample_value(const uint8_t* at, const WavFormat& format) {
    const int bytes = format.bytes_per_sample;
    uint64_t raw = 0;
    // Little-endian: reading from the last byte down, the 24-bit bytes 00 00 80 build raw
    // 0x800000.
    for (int i = bytes - 1; i >= 0; --i) raw = (raw << kBitsPerByte) | at[i];
    const int bits = bytes * kBitsPerByte;
    switch (format.kind) {
        case SampleKind::Unsigned8: {
            constexpr int kMidpoint = 128;
            // Unsigned 8-bit centres on 128: byte 0 gives -1 and byte 255 gives 127/128.
            return static_cast<float>(static_cast<int>(raw) - kMidpoint) / kMidpoint;
        }
        case SampleKind::Signed: {
            const int64_t sign_bit = int64_t{1} << (bits - 1);
            // Sign extension by flipping and subtracting the top bit: 0x800000 ^ 0x800000 is 0,
            // and minus 0x800000 gives -8388608, which divides to -1.0.
            const int64_t value = static_cast<int64_t>(raw ^ sign_bit) - sign_bit;
            return static_cast<float>(static_cast<double>(value) / sign_bit);
        }
        case SampleKind::Float: {
            const double value = bytes == sizeof(float)
                                     ? from_bits<float>(static_cast<uint32_t>(raw))
                                     : from_bits<double>(raw);
            // NaN and infinities from a float file become silence.
            return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
        }
    }
    return 0.0f;
}

}  // namespace

std::optional<DecodedSound> decode_wav(Bytes data) {
    if (!has_tag(data, 0, "RIFF") || !has_tag(data, kFormField, "WAVE")) return std::nullopt;
    // The RIFF size counts from the end of its own field, so the form ends at 8 plus that size.
    const uint64_t riff_end = kFormField + *read_u32(data, kRiffSizeField);
    if (riff_end > data.size()) return std::nullopt;  // the file ends before its header says

    std::optional<WavFormat> format;
    std::optional<Bytes> samples;
    for (uint64_t at = kRiffHeaderBytes; at + kChunkHeaderBytes <= riff_end;) {
        const uint64_t size = *read_u32(data, at + kChunkSizeField);
        const uint64_t body = at + kChunkHeaderBytes;
        // A chunk whose body runs past the RIFF end makes the whole file fail.
        if (!range_inside(body, size, riff_end)) return std::nullopt;
        const Bytes chunk = data.subspan(body, size);
        // Only the first fmt and data chunks count; an unreadable first fmt fails the file, and
        // other chunks are skipped.
        if (has_tag(data, at, "fmt ") && !format) {
            format = read_format(chunk);
            if (!format) return std::nullopt;
        } else if (has_tag(data, at, "data") && !samples) {
            samples = chunk;
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    if (!format || !samples) return std::nullopt;

    const size_t frame_bytes = static_cast<size_t>(format->channels) * format->bytes_per_sample;
    // Trailing bytes short of a frame are dropped: 10 data bytes of 16-bit stereo give 2 frames.
    const size_t frames = samples->size() / frame_bytes;
    // An empty data chunk, or one longer than kMaxSoundSeconds at this rate, is refused.
    if (frames == 0 || !length_allowed(frames, format->rate)) return std::nullopt;

    DecodedSound sound;
    sound.rate = format->rate;
    sound.channels = format->channels;
    sound.samples.resize(frames * format->channels);
    for (size_t i = 0; i < sound.samples.size(); ++i)
        sound.samples[i] = sample_value(samples->data() + i * format->bytes_per_sample, *format);
    return sound;
}
