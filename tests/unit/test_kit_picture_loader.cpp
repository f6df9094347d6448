// Pictures decoded in the background: the same pixels as decoding them at once, in any order
// of taking; a file that is not a picture gives nothing, and draws nothing on the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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

const std::vector<std::string> kAssetPictures{"画像/title.jpg", "画像/aka.bmp", "画像/1up.png",
                                              "画像/数字.bmp", "画像/gamegamen.jpg"};

std::string asset(const std::string& name) { return std::string(GARUBONDO_ASSETS) + "/" + name; }

TEST(PictureLoader, GivesWhatDecodingAtOnceGivesInAnyOrderOfTaking) {
    PictureLoader loader;
    std::vector<PictureLoader::Ticket> tickets;
    for (const std::string& name : kAssetPictures) tickets.push_back(loader.load(asset(name)));
    for (size_t i = kAssetPictures.size(); i-- > 0;) {
        auto expected = load_picture_file(asset(kAssetPictures[i]));
        ASSERT_TRUE(expected) << kAssetPictures[i];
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
    for (int i = 0; i < 40; ++i) ahead.push_back(loader.load(asset("画像/gamegamen.jpg")));
    const auto wanted = loader.load(asset("画像/aka.bmp"));
    auto expected = load_picture_file(asset("画像/aka.bmp"));
    ASSERT_TRUE(expected);
    key_out_black(*expected);
    const auto got = loader.take(wanted);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->rgba, expected->rgba);
    EXPECT_TRUE(loader.decoded(wanted));
    for (const auto ticket : ahead) EXPECT_TRUE(loader.take(ticket));
}

TEST(PictureLoader, GivesNothingForWhatIsNotAPicture) {
    ScratchDir dir;
    PictureLoader loader;
    const auto text = loader.load(dir.write("note.png", ByteVector(64, 'x')));
    const auto absent = loader.load(dir.path() + "/absent.bmp");
    EXPECT_FALSE(loader.take(text));
    EXPECT_FALSE(loader.take(absent));
    EXPECT_FALSE(loader.take(absent + 1));
}

// Ending waits for the decodings under way and drops the rest of the queue: it takes about one
// decoding per thread, not the time of the whole queue, measured beside it under the same load.
TEST(PictureLoader, EndsWithDecodingsStillQueued) {
    using Clock = std::chrono::steady_clock;
    const std::string path = asset("画像/gamegamen.jpg");
    const int queued = 40 * static_cast<int>(std::max(1u, picture_decoding_threads()));
    const Clock::time_point before_all = Clock::now();
    {
        PictureLoader loader;
        std::vector<PictureLoader::Ticket> tickets;
        for (int i = 0; i < queued; ++i) tickets.push_back(loader.load(path));
        for (const auto ticket : tickets) ASSERT_TRUE(loader.take(ticket));
    }
    const Clock::duration whole_queue = Clock::now() - before_all;
    Clock::time_point before_end;
    {
        PictureLoader loader;
        for (int i = 0; i < queued; ++i) loader.load(path);
        before_end = Clock::now();
    }
    EXPECT_LT(Clock::now() - before_end, whole_queue / 4)
        << "the whole queue took " << std::chrono::duration<double, std::milli>(whole_queue).count()
        << " ms";
}

TEST(CanvasLoading, AFileThatIsNotAPictureGetsAHandleAndDrawsNothing) {
    ScratchDir dir;
    OffscreenCanvas canvas(dir.path());
    const int handle = canvas.load_image(dir.write("broken.bmp", ByteVector(64, 'x')).c_str());
    ASSERT_NE(handle, -1);
    canvas.draw_image(320, 240, 1.0, 0.0, handle, 0);
    const Picture screen = canvas.pixels();
    for (size_t i = 0; i < screen.rgba.size(); i += kRgbaBytes)
        ASSERT_EQ(screen.rgba[i] + screen.rgba[i + 1] + screen.rgba[i + 2], 0);
}

}  // namespace
