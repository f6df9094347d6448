// The files of tests/fixtures/hostile, as the game's loaders meet them: the tiny good ones
// load, every damaged or lying one gives nothing, and none of them harms the process.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/media/picture_decoder.h"
#include "kit/media/sound_decoder.h"
#include "test_kit_fixtures.h"

namespace {

using namespace kit_fixtures;

std::string hostile(const char* name) {
    return std::string(GARUBONDO_FIXTURES) + "/hostile/" + name;
}

struct PictureCase {
    const char* file;
    // Besides marking refusal, this is the expected top-left pixel of a picture that loads.
    std::optional<Rgba> top_left;  // nothing: the file must be refused
    int width;
    int height;
};

// Makes gtest name each case by its file in failure output.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }

PictureCase refused(const char* file) { return {file, std::nullopt, 0, 0}; }

class HostilePicture : public ::testing::TestWithParam<PictureCase> {};

// A load must succeed exactly when the case expects a picture; a refusal ends the test there, a
// success is checked for size and top-left pixel.
TEST_P(HostilePicture, LoadsOnlyWhatItTrulyIs) {
    const PictureCase& c = GetParam();
    const auto picture = load_picture_file(hostile(c.file));
    ASSERT_EQ(picture.has_value(), c.top_left.has_value());
    if (!picture) return;
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    EXPECT_EQ(pixel_at(*picture, 0, 0), *c.top_left);
}

constexpr Rgba kMidGrey{128, 128, 128, 255};
constexpr Rgba kSmallPngRed{200, 40, 40, 255};

// The PNG stored under a .jpg name is expected to load as its 2 × 2 PNG picture, so the loader is
// held to the file's content rather than its extension; the four refusals are files that claim
// huge sizes or carry a PNG inside a JPEG.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, HostilePicture,
    ::testing::Values(PictureCase{"seed_grey_8x8.jpg", kMidGrey, 8, 8},
                      PictureCase{"png_named_jpg.jpg", kSmallPngRed, 2, 2},
                      refused("png_claims_100000_square.png"),
                      refused("bmp_claims_100000_square.bmp"),
                      refused("jpeg_claims_65500_square.jpg"),
                      refused("jpeg_with_png_inside.jpg")));

struct SoundCase {
    const char* file;
    size_t device_frames;  // 0: the file must be refused
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.file; }

class HostileSound : public ::testing::TestWithParam<SoundCase> {};

// A clip must come back exactly when device_frames is non-zero, and then with that many frames.
TEST_P(HostileSound, LoadsOnlyWhatItTrulyIs) {
    const SoundCase& c = GetParam();
    const auto clip = load_sound_file(hostile(c.file));
    ASSERT_EQ(clip.has_value(), c.device_frames != 0);
    if (clip) {
        EXPECT_EQ(clip->frames(), c.device_frames);
    }
}

// 32 frames at 8000 Hz and at 22050 Hz, at the device's 48000 Hz (rounded up).
constexpr size_t kSeedAt8000 = 32 * 48000 / 8000;
// (a + b - 1) / b rounds up: 32 × 48000 = 1536000, and 1536000 / 22050 ≈ 69.66 becomes 70; the
// 8000 Hz case divides exactly into 192.
constexpr size_t kSeedAt22050 = (32 * 48000 + 22050 - 1) / 22050;

// Two small good files load; each file whose sizes disagree with itself, or that is random bytes
// after an MP3 sync or ID3 start, is refused.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, HostileSound,
    ::testing::Values(SoundCase{"seed_pcm16_stereo.wav", kSeedAt8000},
                      SoundCase{"seed_float32_mono.wav", kSeedAt22050},
                      SoundCase{"wav_data_longer_than_file.wav", 0},
                      SoundCase{"wav_riff_longer_than_file.wav", 0},
                      SoundCase{"wav_block_align_lies.wav", 0},
                      SoundCase{"mp3_random_after_sync.mp3", 0},
                      SoundCase{"mp3_random_after_id3.mp3", 0}));

}  // namespace
