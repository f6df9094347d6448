// MP3 sounds decoded as they play: the very same samples as decoding them whole, in any
// pieces; loops that loop; sounds that report playing from their start to their end.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <variant>
#include <vector>

#include "kit/media/mixer.h"
#include "kit/media/mp3_stream.h"
#include "kit/media/resampler.h"
#include "kit/media/sound_decoder.h"
#include "kit/media/stream_resampler.h"
#include "test_kit_fixtures.h"

namespace {

using namespace kit_fixtures;

// Index 0 is mono at 22050 Hz, index 1 stereo at 44100 Hz, so both channel counts and two source
// rates are covered.
constexpr const char* kMp3Fixtures[] = {"tone_mono_22050.mp3", "tone_stereo_44100.mp3"};

// Streams take the bytes as a shared pointer, so the compressed data stays alive as long as any
// stream reading it.
SharedBytes fixture_bytes(const char* name) {
    return std::make_shared<const std::vector<uint8_t>>(read_fixture(name));
}

// A failed decode gives an empty clip, which the callers' frame checks and comparisons then catch.
SoundClip whole(const char* name) {
    const auto clip = decode_sound(read_fixture(name));
    return clip ? *clip : SoundClip{};
}

// Everything the stream gives, read `piece` frames at a time.
std::vector<int16_t> read_all(SoundStream& stream, size_t piece) {
    // buffer holds piece frames of kDeviceChannels interleaved samples each.
    std::vector<int16_t> out, buffer(piece * kDeviceChannels);
    for (size_t got; (got = stream.read(buffer.data(), piece)) > 0;) {
        out.insert(out.end(), buffer.begin(), buffer.begin() + got * kDeviceChannels);
        // A short read means the stream has ended, so no further call is made.
        if (got < piece) break;
    }
    return out;
}

struct ResampleCase {
    int rate;
    int channels;
};

class StreamResamplerMatches : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(StreamResamplerMatches, TheWholeSoundConversionInAnyPieces) {
    // The source is a tenth of a second of random full-scale samples, seeded from the case so each
    // run repeats.
    const auto [rate, channels] = GetParam();
    std::mt19937 chance(static_cast<unsigned>(rate + channels));
    std::uniform_int_distribution<int> sample(-kFullScale, kFullScale - 1);
    std::vector<int16_t> source(static_cast<size_t>(rate / 10) * channels);
    for (int16_t& s : source) s = static_cast<int16_t>(sample(chance));
    DecodedSound sound{rate, channels, {}};
    for (int16_t s : source) sound.samples.push_back(static_cast<float>(s) / kFullScale);
    // The reference: the same sound converted whole.
    const SoundClip expected = to_device_format(sound);

    StreamResampler resampler;
    resampler.start(rate, channels);
    // Push and pull sizes are drawn between 1 and 700 frames; out holds 700 device frames, so a
    // pull never exceeds it.
    std::uniform_int_distribution<size_t> piece(1, 700);
    std::vector<int16_t> got, out(700 * kDeviceChannels);
    for (size_t at = 0; at < source.size();) {
        // Never pushes more frames than remain; source.size() is a whole number of frames, so at
        // stops exactly at the end.
        const size_t frames = std::min(piece(chance), (source.size() - at) / channels);
        resampler.push({source.data() + at, frames * channels});
        at += frames * channels;
        // A pull may return fewer frames than asked, or none, when the resampler has not yet
        // received enough input.
        const size_t pulled = resampler.pull(out.data(), piece(chance));
        got.insert(got.end(), out.begin(), out.begin() + pulled * kDeviceChannels);
    }
    // After finish, pulls continue until drained; the joined output must equal the whole
    // conversion sample for sample.
    resampler.finish();
    while (!resampler.drained()) {
        const size_t pulled = resampler.pull(out.data(), piece(chance));
        got.insert(got.end(), out.begin(), out.begin() + pulled * kDeviceChannels);
    }
    EXPECT_EQ(got, expected.samples);
}

INSTANTIATE_TEST_SUITE_P(Rates, StreamResamplerMatches,
                         ::testing::Values(ResampleCase{8000, 1}, ResampleCase{22050, 1},
                                           ResampleCase{44100, 2}, ResampleCase{48000, 2},
                                           ResampleCase{96000, 2}));

TEST(Mp3Stream, GivesTheSamplesOfWholeDecodingInAnyPieces) {
    for (const char* name : kMp3Fixtures) {
        const SoundClip expected = whole(name);
        ASSERT_GT(expected.frames(), 0u) << name;
        // One frame at a time, an odd 441, 1024 and 100000 frames, each with a fresh stream so
        // none starts partly read.
        for (size_t piece : {1u, 441u, 1024u, 100000u}) {
            Mp3Stream stream(fixture_bytes(name));
            EXPECT_EQ(read_all(stream, piece), expected.samples) << name << " by " << piece;
        }
    }
}

TEST(Mp3Stream, StartsAgainFromAnywhere) {
    const SoundClip expected = whole(kMp3Fixtures[1]);
    Mp3Stream stream(fixture_bytes(kMp3Fixtures[1]));
    std::vector<int16_t> some(100 * kDeviceChannels);
    // The fixture holds more than 100 frames, so the first read is full.
    ASSERT_EQ(stream.read(some.data(), 100), 100u);
    // Restart after a partial read and again after a full one must give the complete sound each
    // time.
    stream.restart();
    EXPECT_EQ(read_all(stream, 1024), expected.samples);
    stream.restart();
    EXPECT_EQ(read_all(stream, 1024), expected.samples);
}

TEST(Mp3Stream, RefusesWhatDoesNotStartAsASound) {
    // A null byte pointer gives no opener.
    EXPECT_FALSE(mp3_stream_opener(nullptr));
    auto noise = std::make_shared<std::vector<uint8_t>>(4096);
    std::mt19937 chance(3);
    for (auto& b : *noise) b = static_cast<uint8_t>(chance());
    (*noise)[0] = 0xFF;
    (*noise)[1] = 0xFB;
    EXPECT_FALSE(mp3_stream_opener(noise));
    const ByteVector good = read_fixture(kMp3Fixtures[0]);
    // The first 40 bytes of a good file are too few to open.
    EXPECT_FALSE(
        mp3_stream_opener(std::make_shared<std::vector<uint8_t>>(good.begin(), good.begin() + 40)));
    EXPECT_TRUE(mp3_stream_opener(fixture_bytes(kMp3Fixtures[0])));
}

TEST(PlayableSound, KeepsMp3CompressedAndDecodesWavWhole) {
    ScratchDir dir;
    const auto mp3 = load_playable_sound(dir.write("tone.mp3", read_fixture(kMp3Fixtures[0])));
    ASSERT_TRUE(mp3);
    // The MP3 is kept as a StreamOpener and decoded as it plays; the WAV is decoded whole into a
    // SoundClip.
    EXPECT_TRUE(std::holds_alternative<StreamOpener>(*mp3));
    WavLayout wav;
    wav.tag = 1;
    wav.channels = 1;
    wav.rate = kDeviceRate;
    wav.bits = 16;
    // 64 bytes of 16-bit mono: 32 samples at the device rate.
    wav.data = ByteVector(64, 1);
    const auto decoded = load_playable_sound(dir.write("tone.wav", build_wav(wav)));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(std::holds_alternative<SoundClip>(*decoded));
}

// Mixes `frames` frames of silence plus whatever sounds, in pieces of a device callback.
std::vector<int16_t> mix_frames(Mixer& mixer, size_t frames) {
    // Frames per device callback; the last piece takes what is left, e.g. 2500 frames mix as 1024,
    // 1024 and 452.
    constexpr size_t kCallbackFrames = 1024;
    // The buffer starts at zero, so what mix adds is the sounds alone.
    std::vector<int16_t> out(frames * kDeviceChannels, 0);
    for (size_t at = 0; at < frames; at += kCallbackFrames)
        mixer.mix(out.data() + at * kDeviceChannels, std::min(kCallbackFrames, frames - at));
    return out;
}

TEST(StreamedSound, PlaysLikeTheDecodedClip) {
    const SoundClip clip = whole(kMp3Fixtures[1]);
    Mixer mixer;
    // The last argument is a buffer count; -1 means the stream was refused.
    const int h = mixer.add_stream(*mp3_stream_opener(fixture_bytes(kMp3Fixtures[1])), 3);
    ASSERT_NE(h, -1);
    ASSERT_TRUE(mixer.play(h, PlayMode::Once));
    EXPECT_TRUE(mixer.playing(h));
    const std::vector<int16_t> mixed = mix_frames(mixer, clip.frames());
    // Over silence and for exactly its length, the stream gives the whole-decoded clip sample for
    // sample, and then no longer plays.
    EXPECT_EQ(mixed, clip.samples);
    EXPECT_FALSE(mixer.playing(h));
}

TEST(StreamedSound, LoopsBackToItsStart) {
    const SoundClip clip = whole(kMp3Fixtures[0]);
    Mixer mixer;
    const int h = mixer.add_stream(*mp3_stream_opener(fixture_bytes(kMp3Fixtures[0])), 1);
    ASSERT_TRUE(mixer.play(h, PlayMode::Loop));
    // Two and a half lengths; expected is the clip repeated three times and cut to the same size,
    // so the loop must resume at frame 0 with no gap.
    const std::vector<int16_t> mixed = mix_frames(mixer, clip.frames() * 5 / 2);
    std::vector<int16_t> expected;
    while (expected.size() < mixed.size())
        expected.insert(expected.end(), clip.samples.begin(), clip.samples.end());
    expected.resize(mixed.size());
    EXPECT_EQ(mixed, expected);
    EXPECT_TRUE(mixer.playing(h));
    mixer.stop(h);
    EXPECT_FALSE(mixer.playing(h));
}

TEST(StreamedSound, WithoutADeviceEndsAfterItsLength) {
    const SoundClip clip = whole(kMp3Fixtures[0]);
    Mixer mixer;
    const int h = mixer.add_stream(*mp3_stream_opener(fixture_bytes(kMp3Fixtures[0])), 2);
    mixer.play(h, PlayMode::Once);
    // advance moves time on without mixing output: one frame short of the clip's length it still
    // plays, and the last frame ends it.
    mixer.advance(clip.frames() - 1);
    EXPECT_TRUE(mixer.playing(h));
    mixer.advance(1);
    EXPECT_FALSE(mixer.playing(h));
    // Played again, it starts over from the beginning.
    mixer.play(h, PlayMode::Once);
    EXPECT_EQ(mix_frames(mixer, clip.frames()), clip.samples);
}

// A stream that has nothing in it.
class EmptyStream : public SoundStream {
public:
    // read always gives 0 frames and at_end is always true, so the stream never has a frame to
    // offer.
    size_t read(int16_t*, size_t) override { return 0; }
    bool at_end() override { return true; }
    void restart() override {}
};

TEST(StreamedSound, AnEmptyLoopEndsInsteadOfSpinning) {
    Mixer mixer;
    const int h = mixer.add_stream([] { return std::make_unique<EmptyStream>(); }, 1);
    mixer.play(h, PlayMode::Loop);
    // A loop with no frame to play must end rather than restart forever.
    mixer.advance(100);
    EXPECT_FALSE(mixer.playing(h));
}

TEST(StreamedSound, RefusesStreamsThatCannotOpenAndBadBufferCounts) {
    Mixer mixer;
    const StreamOpener empty = [] { return std::make_unique<EmptyStream>(); };
    // Refused are a null opener, an opener that gives no stream, 0 buffers and more than
    // kMaxPlayBuffers; exactly kMaxPlayBuffers is accepted.
    EXPECT_EQ(mixer.add_stream(nullptr, 1), -1);
    EXPECT_EQ(mixer.add_stream([] { return std::unique_ptr<SoundStream>(); }, 1), -1);
    EXPECT_EQ(mixer.add_stream(empty, 0), -1);
    EXPECT_EQ(mixer.add_stream(empty, kMaxPlayBuffers + 1), -1);
    EXPECT_NE(mixer.add_stream(empty, kMaxPlayBuffers), -1);
}

}  // namespace
