// WAV and MP3 decoding, the conversion to the device format, and the refusal of damaged,
// lying, random or endless input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

#include "kit/media/resampler.h"
#include "kit/media/sound_decoder.h"
#include "kit/media/wav_decoder.h"
#include "test_kit_fixtures.h"

namespace {

using namespace kit_fixtures;

// Copies the values' raw bytes in host order: two int16_t values give 4 bytes, one double gives 8.
template <class T>
ByteVector bytes_of(std::initializer_list<T> values) {
    ByteVector out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

// Packs each value into 3 bytes, lowest first, keeping its low 24 bits: 4194304 gives 00 00 40 and
// -1 gives FF FF FF.
ByteVector int24(std::initializer_list<int32_t> values) {
    ByteVector out;
    for (int32_t v : values)
        for (int i = 0; i < 3; ++i) out.push_back((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

// Fields not set here, such as extensible, odd_chunk_first and claimed_data_size, keep whatever
// WavLayout itself starts them with.
WavLayout wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, ByteVector data) {
    WavLayout s;
    s.tag = tag;
    s.channels = channels;
    s.rate = rate;
    s.bits = bits;
    s.data = std::move(data);
    return s;
}

// Takes the layout by value and returns the changed copy, so it can wrap a wav(...) call inside a
// case list.
WavLayout with(WavLayout s, bool extensible, bool odd_chunk_first) {
    s.extensible = extensible;
    s.odd_chunk_first = odd_chunk_first;
    return s;
}

// One decode case: the layout handed to build_wav and the interleaved samples expected, scaled so
// full scale is -1 to 1.
struct GoodWav {
    const char* name;
    WavLayout layout;
    std::vector<float> expected;
};

// Names the case in gtest's failure output instead of printing its bytes.
void PrintTo(const GoodWav& c, std::ostream* os) { *os << c.name; }

class WavDecodes : public ::testing::TestWithParam<GoodWav> {};

TEST_P(WavDecodes, ToFullScaleSamples) {
    const GoodWav& c = GetParam();
    // decode_wav gives floats at the file's own rate and channel count, without conversion to the
    // device format.
    const auto sound = decode_wav(build_wav(c.layout));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->rate, static_cast<int>(c.layout.rate));
    EXPECT_EQ(sound->channels, c.layout.channels);
    ASSERT_EQ(sound->samples.size(), c.expected.size());
    // The 1e-6 tolerance leaves room only for float rounding in the scaling.
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_NEAR(sound->samples[i], c.expected[i], 1e-6) << "sample " << i;
}

// Worked cases: 8-bit samples are unsigned with 128 as zero, so 0 gives -1 and 255 gives 127/128;
// 16-bit divides by 32768, 24-bit by 8388608, and 32-bit 1073741824 / 2^31 = 0.5; NaN and infinity
// become 0. In the last case stereo 16-bit takes 4 bytes a frame, so the fifth byte is an
// incomplete frame and is dropped, while 0x4000 gives 0.5.
INSTANTIATE_TEST_SUITE_P(
    SampleFormats, WavDecodes,
    ::testing::Values(
        GoodWav{"unsigned8_mono", wav(1, 1, 8000, 8, {0, 128, 255}), {-1.0f, 0.0f, 127 / 128.0f}},
        GoodWav{"signed16_stereo",
                wav(1, 2, 44100, 16, bytes_of<int16_t>({-32768, 16384})),
                {-1.0f, 0.5f}},
        GoodWav{"signed24_mono",
                wav(1, 1, 22050, 24, int24({-8388608, 4194304, -1})),
                {-1.0f, 0.5f, -1 / 8388608.0f}},
        GoodWav{"signed32_mono", wav(1, 1, 96000, 32, bytes_of<int32_t>({1073741824})), {0.5f}},
        GoodWav{"float32_stereo",
                wav(3, 2, 48000, 32, bytes_of<float>({0.25f, -0.75f})),
                {0.25f, -0.75f}},
        GoodWav{"float32_not_a_number_is_silence",
                wav(3, 1, 48000, 32, bytes_of<float>({NAN, INFINITY})),
                {0.0f, 0.0f}},
        GoodWav{"float64_mono", wav(3, 1, 48000, 64, bytes_of<double>({-0.125})), {-0.125f}},
        GoodWav{"extensible16",
                with(wav(1, 1, 11025, 16, bytes_of<int16_t>({8192})), true, false),
                {0.25f}},
        GoodWav{"odd_chunk_before_format",
                with(wav(1, 1, 8000, 8, {192, 64, 128}), false, true),
                {0.5f, -0.5f, 0.0f}},
        GoodWav{"partial_last_frame_dropped", wav(1, 2, 8000, 16, {0, 64, 0, 0, 7}), {0.5f, 0.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// A byte sequence that decode_sound must refuse.
struct BrokenWav {
    const char* name;
    ByteVector bytes;
};

void PrintTo(const BrokenWav& c, std::ostream* os) { *os << c.name; }

// A valid mono 16-bit 8000 Hz file of four samples, the base each broken case starts from.
WavLayout good_wav() { return wav(1, 1, 8000, 16, bytes_of<int16_t>({1, 2, 3, 4})); }

ByteVector lying_data_size() {
    WavLayout s = good_wav();
    // The data chunk claims 1000 bytes while only 8 follow it.
    s.claimed_data_size = 1000;
    return build_wav(s);
}

ByteVector riff_header_only() {
    ByteVector b = build_wav(good_wav());
    // Only the 12-byte RIFF header is left, with no chunk after it.
    b.resize(12);
    return b;
}

ByteVector cut_short() {
    ByteVector b = build_wav(good_wav());
    // Cuts into the last sample, so the data chunk is shorter than its stated size.
    b.resize(b.size() - 3);
    return b;
}

// Offsets in a plain file built by build_wav: the fmt fields start at 20.
constexpr size_t kTagAt = 20, kChannelsAt = 22, kRateAt = 24, kAlignAt = 32, kBitsAt = 34,
                 kFmtSizeAt = 16, kDataNameAt = 36, kRiffSizeAt = 4;

// One byte more than kMinSourceRate * kMaxSoundSeconds, computed in size_t so the product cannot
// overflow int.
ByteVector too_long() {
    // One byte a frame at the lowest rate: just over the longest sound allowed.
    return build_wav(wav(1, 1, kMinSourceRate, 8,
                         ByteVector(size_t{kMinSourceRate} * kMaxSoundSeconds + 1, 128)));
}

class WavRefuses : public ::testing::TestWithParam<BrokenWav> {};

// decode_sound picks the format from the bytes; every case must give nothing rather than a sound
// or a crash.
TEST_P(WavRefuses, WithoutCrashing) { EXPECT_FALSE(decode_sound(GetParam().bytes)); }

// Each patched case rewrites one header field of the good file with the given value and byte
// width: e.g. a block align of 7 where mono 16-bit needs 2, a fmt size of 8 too small to hold its
// fields, or the data chunk's name altered so none is found. no_samples has a sound header but an
// empty data chunk.
INSTANTIATE_TEST_SUITE_P(
    Damage, WavRefuses,
    ::testing::Values(
        BrokenWav{"empty", {}}, BrokenWav{"riff_header_only", riff_header_only()},
        BrokenWav{"data_size_lies", lying_data_size()}, BrokenWav{"cut_short", cut_short()},
        BrokenWav{"riff_size_lies", patched(build_wav(good_wav()), kRiffSizeAt, 0xFFFFFFF0, 4)},
        BrokenWav{"fmt_size_past_end", patched(build_wav(good_wav()), kFmtSizeAt, 0xFFFFFFFF, 4)},
        BrokenWav{"fmt_too_short", patched(build_wav(good_wav()), kFmtSizeAt, 8, 4)},
        BrokenWav{"compressed_tag", patched(build_wav(good_wav()), kTagAt, 2, 2)},
        BrokenWav{"three_channels", patched(build_wav(good_wav()), kChannelsAt, 3, 2)},
        BrokenWav{"zero_rate", patched(build_wav(good_wav()), kRateAt, 0, 4)},
        BrokenWav{"absurd_rate", patched(build_wav(good_wav()), kRateAt, 0x7FFFFFFF, 4)},
        BrokenWav{"block_align_lies", patched(build_wav(good_wav()), kAlignAt, 7, 2)},
        BrokenWav{"twelve_bits", patched(build_wav(good_wav()), kBitsAt, 12, 2)},
        BrokenWav{"no_data_chunk", patched(build_wav(good_wav()), kDataNameAt, 0x61746164 + 1, 4)},
        BrokenWav{"no_samples", build_wav(wav(1, 1, 8000, 16, {}))},
        BrokenWav{"longer_than_ten_minutes", too_long()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundConversion, DeviceFormatPassesThroughUnchanged) {
    const auto clip =
        decode_sound(build_wav(wav(1, 2, 48000, 16, bytes_of<int16_t>({-32768, 5, 32767, -7}))));
    ASSERT_TRUE(clip);
    // Even the extremes come out identical, so 48000 Hz stereo 16-bit undergoes no conversion at
    // all.
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{-32768, 5, 32767, -7}));
}

TEST(SoundConversion, MonoIsCopiedToBothSides) {
    const auto clip = decode_sound(build_wav(wav(1, 1, 48000, 16, bytes_of<int16_t>({100, -200}))));
    ASSERT_TRUE(clip);
    // Each mono sample becomes a left and right pair: 100, -200 gives 100, 100, -200, -200.
    EXPECT_EQ(clip->samples, (std::vector<int16_t>{100, 100, -200, -200}));
}

TEST(SoundConversion, OtherRatesKeepTheirDurationAndShape) {
    // A 1 kHz sine at 44100 Hz, half a second, must come out as the same sine at 48000 Hz.
    constexpr int kRate = 44100, kFrames = kRate / 2;
    constexpr double kHz = 1000, kAmplitude = 0.5;
    // Built directly as a DecodedSound, so only the conversion is tested.
    DecodedSound sound;
    sound.rate = kRate;
    sound.channels = 1;
    for (int i = 0; i < kFrames; ++i)
        sound.samples.push_back(
            static_cast<float>(kAmplitude * std::sin(2 * std::numbers::pi * kHz * i / kRate)));
    const SoundClip clip = to_device_format(sound);
    // Duration is kept: 22050 frames at 44100 Hz become kDeviceRate / 2 frames.
    EXPECT_EQ(clip.frames(), size_t{kDeviceRate / 2});
    double worst = 0;
    // Two frames at each end are skipped, where the resampler has fewer neighbours; the rest must
    // stay within 0.002 of the ideal sine sampled at the device rate.
    for (size_t j = 2; j + 2 < clip.frames(); ++j) {
        const double ideal = kAmplitude * std::sin(2 * std::numbers::pi * kHz * j / kDeviceRate);
        worst = std::max(worst, std::abs(clip.samples[j * 2] / 32768.0 - ideal));
        // Mono input means both channels carry the same value.
        EXPECT_EQ(clip.samples[j * 2], clip.samples[j * 2 + 1]);
    }
    EXPECT_LT(worst, 0.002);
}

TEST(SoundConversion, AFullScaleOvershootIsClipped) {
    // The fields are rate, channels and samples; at 48000 Hz mono only clipping and doubling
    // apply.
    DecodedSound sound{48000, 1, {1.5f, -1.5f}};
    // 1.5 clips to 32767 and -1.5 to -32768, each copied to both channels.
    EXPECT_EQ(to_device_format(sound).samples,
              (std::vector<int16_t>{32767, 32767, -32768, -32768}));
}

// A fixture file and the length in seconds its tone was made with.
struct Mp3Fixture {
    const char* file;
    double seconds;
};

void PrintTo(const Mp3Fixture& c, std::ostream* os) { *os << c.file; }

class Mp3Decodes : public ::testing::TestWithParam<Mp3Fixture> {};

TEST_P(Mp3Decodes, ToItsLengthWithSound) {
    const auto clip = decode_sound(read_fixture(GetParam().file));
    ASSERT_TRUE(clip);
    // The encoder's padding may add up to a couple of frames of 1152 samples.
    const double seconds = static_cast<double>(clip->frames()) / kDeviceRate;
    // Allows 10% short and 0.11 s long: the 0.2 s tone must come out between 0.18 and 0.31 s.
    EXPECT_GE(seconds, GetParam().seconds * 0.9);
    EXPECT_LE(seconds, GetParam().seconds + 0.11);
    int loudest = 0;
    // int{s} widens before std::abs, so -32768 counts as 32768.
    for (int16_t s : clip->samples) loudest = std::max(loudest, std::abs(int{s}));
    EXPECT_GT(loudest, 8000);  // the tone was made at half volume
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Mp3Decodes,
                         ::testing::Values(Mp3Fixture{"tone_mono_22050.mp3", 0.2},
                                           Mp3Fixture{"tone_stereo_44100.mp3", 0.1}));

TEST(Mp3Refuses, RandomBytesEvenBehindAnId3TagOrAFrameSync) {
    std::mt19937 engine(12345);
    ByteVector noise(16 * 1024);
    for (auto& b : noise) b = static_cast<uint8_t>(engine());
    // A 10-byte ID3v2 header, version 4, with a tag size of zero, so the noise follows straight
    // after it.
    ByteVector tagged{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0};
    tagged.insert(tagged.end(), noise.begin(), noise.end());
    // A frame sync pattern in front of the same noise.
    ByteVector synced{0xFF, 0xFB};
    synced.insert(synced.end(), noise.begin(), noise.end());
    for (const auto& bytes : {tagged, synced}) EXPECT_FALSE(decode_sound(bytes));
    // Zeroing the first byte keeps the detection result independent of what the random first byte
    // happened to be.
    noise[0] = 0x00;
    EXPECT_EQ(detect_sound_format(noise), SoundFormat::Unknown);
}

TEST(Mp3Truncated, KeepsTheWholeFramesOrGivesNothing) {
    const ByteVector whole = read_fixture("tone_mono_22050.mp3");
    const auto full = decode_sound(whole);
    ASSERT_TRUE(full);
    // The first half keeps the frames that are complete; the frame cut at its end is dropped, so
    // fewer frames come out.
    const auto half = decode_sound(ByteVector(whole.begin(), whole.begin() + whole.size() / 2));
    ASSERT_TRUE(half);
    EXPECT_LT(half->frames(), full->frames());
    // 40 bytes hold no complete frame, so nothing decodes.
    EXPECT_FALSE(decode_sound(ByteVector(whole.begin(), whole.begin() + 40)));
}

TEST(SoundFile, MissingOrEmptyFilesGiveNothing) {
    ScratchDir dir;
    EXPECT_FALSE(load_sound_file(dir.path() + "/absent.wav"));
    EXPECT_FALSE(load_sound_file(dir.write("empty.mp3", {})));
    // A WAV named .mp3 still loads, because the format is read from the bytes.
    EXPECT_TRUE(load_sound_file(dir.write("named_wrong.mp3", build_wav(good_wav()))));
}

}  // namespace
