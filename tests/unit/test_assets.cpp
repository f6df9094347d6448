// Every picture and sound the game loads exists beside the program, decodes through the kit's
// own loaders, and has the size its drawing needs.
#include <gtest/gtest.h>

#include <string>

#include "kit/media/picture_decoder.h"
#include "kit/media/sound_decoder.h"
#include "kit/script/script_kit.h"
#include "shell/asset_catalogue.h"

namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kCellSide = 40;  // drawn at half size on the 20-pixel grid
constexpr int kDigitStripWidth = 300;
constexpr int kDigitStripHeight = 60;
// A banner centred at (440, 250) must stay right of the well (x 250) and between the lines
// digits above it and the preview below it.
constexpr int kBannerMaxWidth = 2 * (440 - 250);
constexpr int kBannerMaxHeight = 100;
// The error panel is centred at x 580 and must stay on the screen.
constexpr int kErrorPanelMaxWidth = 2 * (kScreenWidth - 580);
// The gag's three words stand 200 pixels apart.
constexpr int kGagWordMaxWidth = 200;
// The secret picture takes the preview's place at (480, 380), inside the panel.
constexpr int kSecretMaxWidth = 240;
constexpr int kSecretMaxHeight = 140;
constexpr double kMusicMinSeconds = 60;

struct Loaded : ::testing::Test {
    ScriptKit kit;
    GameRecord g;
    void SetUp() override {
        kit_install_backend(&kit);
        load_assets(g);
        kit_install_backend(nullptr);
    }
    std::string file(int handle) const {
        std::string path = kit.path_of(handle);
        return std::string(GARUBONDO_ASSETS) + "/" + path.substr(0, path.rfind('#'));
    }
    // The decoded picture of a handle, failing the test if it does not decode.
    Picture picture(int handle) const {
        auto p = load_picture_file(file(handle));
        EXPECT_TRUE(p.has_value()) << file(handle);
        return p.value_or(Picture{});
    }
    void expect_size(int handle, int width, int height) const {
        const Picture p = picture(handle);
        EXPECT_EQ(p.width, width) << file(handle);
        EXPECT_EQ(p.height, height) << file(handle);
    }
    void expect_within(int handle, int width, int height) const {
        const Picture p = picture(handle);
        EXPECT_GT(p.width, 0) << file(handle);
        EXPECT_LE(p.width, width) << file(handle);
        EXPECT_LE(p.height, height) << file(handle);
    }
};

}  // namespace

TEST_F(Loaded, CellMarkAndItemPicturesAreFortyPixelsSquare) {
    for (int code = CellCode::Red; code < CellCode::Count; ++code)
        expect_size(g.pictures.cell[code], kCellSide, kCellSide);
    expect_size(g.pictures.bomb_mark, kCellSide, kCellSide);
    expect_size(g.pictures.item, kCellSide, kCellSide);
}

TEST_F(Loaded, ScreensFillTheScreenAndTheDigitStripHoldsTenFrames) {
    expect_size(g.pictures.background, kScreenWidth, kScreenHeight);
    expect_size(g.pictures.title, kScreenWidth, kScreenHeight);
    expect_size(g.pictures.game_over, kScreenWidth, kScreenHeight);
    expect_size(g.pictures.digit[0], kDigitStripWidth, kDigitStripHeight);
}

TEST_F(Loaded, BannersAndOverlaysFitWhereTheyAreDrawn) {
    for (int id = 0; id < EventId::Count; ++id)
        if (id != EventId::FakeError)
            expect_within(g.pictures.banner[id], kBannerMaxWidth, kBannerMaxHeight);
    expect_within(g.pictures.banner[EventId::FakeError], kErrorPanelMaxWidth, kScreenHeight);
    expect_within(g.pictures.fake_error_screen, kScreenWidth, kScreenHeight);
    for (int word : g.pictures.gag) expect_within(word, kGagWordMaxWidth, kScreenHeight);
    expect_within(g.pictures.secret, kSecretMaxWidth, kSecretMaxHeight);
}

TEST_F(Loaded, EverySoundDecodesAndTheMusicLastsAMinute) {
    for (const SoundEntry& s : sound_catalogue()) {
        const auto clip = load_sound_file(file(g.sounds.*s.handle));
        ASSERT_TRUE(clip.has_value()) << s.path;
        EXPECT_GT(clip->frames(), 0u) << s.path;
    }
    for (int music : {g.sounds.cue_game_music, g.sounds.cue_title_music}) {
        const auto clip = load_sound_file(file(music));
        ASSERT_TRUE(clip.has_value());
        EXPECT_GE(static_cast<double>(clip->frames()) / kDeviceRate, kMusicMinSeconds) << file(music);
    }
}
