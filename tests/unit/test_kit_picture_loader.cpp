// Pictures decoded in the background: the same pixels as decoding them at once, in any order
// of taking; a file that is not a picture gives nothing, and draws nothing on the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "kit/media/picture_decoder.h"
#include "kit/media/picture_loader.h"
#include "kit/media/transparency.h"
#include "kit/sdl/offscreen_canvas.h"
#include "platform/platform.h"
#include "test_kit_fixtures.h"

namespace {

using namespace kit_fixtures;

// The game's own pictures, in JPEG, BMP and PNG, loaded in this order and taken in the reverse one
// below.
const std::vector<std::string> kAssetPictures{"画像/title.jpg", "画像/aka.bmp", "画像/1up.png",
                                              "画像/数字.bmp", "画像/gamegamen.jpg"};

std::string asset(const std::string& name) { return std::string(GARUBONDO_ASSETS) + "/" + name; }

TEST(PictureLoader, GivesWhatDecodingAtOnceGivesInAnyOrderOfTaking) {
    PictureLoader loader;
    std::vector<PictureLoader::Ticket> tickets;
    for (const std::string& name : kAssetPictures) tickets.push_back(loader.load(asset(name)));
    // Counts i down from the last index to 0; testing before the decrement lets the unsigned index
    // stop without wrapping.
    for (size_t i = kAssetPictures.size(); i-- > 0;) {
        auto expected = load_picture_file(asset(kAssetPictures[i]));
        ASSERT_TRUE(expected) << kAssetPictures[i];
        // Black is keyed out of the direct decoding first, so the loader's pixels must come with
        // that same transparency applied.
        key_out_black(*expected);
        const auto got = loader.take(tickets[i]);
        ASSERT_TRUE(got) << kAssetPictures[i];
        EXPECT_EQ(got->width, expected->width);
        EXPECT_EQ(got->height, expected->height);
        EXPECT_EQ(got->rgba, expected->rgba) << kAssetPictures[i];
    }
}

TEST(PictureLoader, APictureTakenBeforeItsTurnIsDecodedAtOnceAndTheQueueGoesOn) {
    PictureLoader loader;
    std::vector<PictureLoader::Ticket> ahead;
    // Forty pictures queued ahead of the wanted one; the test expects its take to decode it at
    // once rather than wait behind them.
    for (int i = 0; i < 40; ++i) ahead.push_back(loader.load(asset("画像/gamegamen.jpg")));
    const auto wanted = loader.load(asset("画像/aka.bmp"));
    auto expected = load_picture_file(asset("画像/aka.bmp"));
    ASSERT_TRUE(expected);
    key_out_black(*expected);
    const auto got = loader.take(wanted);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->rgba, expected->rgba);
    EXPECT_TRUE(loader.decoded(wanted));
    // The early take must not lose the queue: every ticket ahead can still be taken afterwards.
    for (const auto ticket : ahead) EXPECT_TRUE(loader.take(ticket));
}

TEST(PictureLoader, GivesNothingForWhatIsNotAPicture) {
    ScratchDir dir;
    PictureLoader loader;
    // Text bytes under a picture's name and a path never written both get tickets, and neither
    // take gives a picture.
    const auto text = loader.load(dir.write("note.png", ByteVector(64, 'x')));
    const auto absent = loader.load(dir.path() + "/absent.bmp");
    EXPECT_FALSE(loader.take(text));
    EXPECT_FALSE(loader.take(absent));
    EXPECT_FALSE(loader.take(absent + 1));
}

// Ending waits for the decodings under way and drops the rest of the queue: of a long queue,
// about one picture per thread is read, not all of them.
TEST(PictureLoader, EndsWithDecodingsStillQueued) {
    const std::string path = asset("画像/gamegamen.jpg");
    // A hundred decodings per thread, counting at least one thread; with 4 threads, 400 are queued
    // and fewer than 200 reads may happen.
    const int queued = 100 * static_cast<int>(std::max(1u, picture_decoding_threads()));
    std::atomic<int> read{0};
    {
        // Every file the loader reads passes through this function, so the counter shows how far
        // the queue was read.
        PictureLoader loader([&](const std::string& file) {
            ++read;
            return load_picture_file(file);
        });
        for (int i = 0; i < queued; ++i) loader.load(path);
    }
    // The loader's scope has closed, so its ending has finished and the count is final.
    EXPECT_LT(read.load(), queued / 2) << "ending read on through the queue";
}

TEST(CanvasLoading, AFileThatIsNotAPictureGetsAHandleAndDrawsNothing) {
    ScratchDir dir;
    OffscreenCanvas canvas(dir.path());
    const int handle = canvas.load_image(dir.write("broken.bmp", ByteVector(64, 'x')).c_str());
    ASSERT_NE(handle, -1);
    canvas.draw_image(320, 240, 1.0, 0.0, handle, 0);
    const Picture screen = canvas.pixels();
    // Sums red, green and blue of each pixel, skipping alpha; a broken picture must leave all of
    // them black.
    for (size_t i = 0; i < screen.rgba.size(); i += kRgbaBytes)
        ASSERT_EQ(screen.rgba[i] + screen.rgba[i + 1] + screen.rgba[i + 2], 0);
}

}  // namespace
