// The painter's pictures with words when the player changes the language while the game shows:
// the handles the game holds, single pictures and the frames of a strip alike, draw the other
// language's picture from then on, at their own size and scaled, drawn before or not; a
// picture without words stays; and in the kit, a language the player picks shows in the next
// frame. Drawn by SDL's software renderer into a surface, or into the window of SDL's dummy
// video driver: no display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/sdl/painter.h"
#include "kit/sdl/sdl_kit.h"

namespace {

// The fixture's 4x4 pictures, each of one colour: 画像/mu.png, its English sibling
// 画像/en/mu.png, and 画像/aka.bmp, which has none.
const std::string kFixture = std::string(GARUBONDO_FIXTURES) + "/picture_language";
constexpr Uint32 kJapanese = 0xC81E1E;
constexpr Uint32 kEnglish = 0x1E1EC8;
constexpr Uint32 kNoWords = 0x1EC81E;

struct Handles {
    int single = -1;
    int never_drawn = -1;  // loaded, first drawn after the switch
    int strip[2] = {-1, -1};  // mu.png cut in two 2x4 frames
    int no_words = -1;
};

class PainterLanguage : public testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 128, 64, 32, kDrawingPixelFormat);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    Handles load(Painter& painter) {
        Handles h;
        h.single = painter.load_image("画像/mu.png");
        h.never_drawn = painter.load_image("画像/mu.png");
        EXPECT_EQ(painter.load_image_strip("画像/mu.png", 2, 2, 1, 2, 4, h.strip), 0);
        h.no_words = painter.load_image("画像/aka.bmp");
        return h;
    }
    // The colours (0xRRGGBB) of the single picture at its size, the same scaled twice with
    // transparency (a sized copy of its own), the two strip frames (the second scaled too)
    // and the picture without words; and of the never-drawn picture if `all`.
    std::vector<Uint32> drawn(Painter& painter, const Handles& h, bool all) {
        painter.clear();
        painter.draw_image(10, 10, 1.0, 0.0, h.single, false, false);
        painter.draw_image(40, 40, 2.0, 0.0, h.single, true, false);
        painter.draw_image(70, 10, 1.0, 0.0, h.strip[0], true, false);
        painter.draw_image(80, 10, 2.0, 0.0, h.strip[1], true, false);
        painter.draw_image(100, 10, 1.0, 0.0, h.no_words, false, false);
        if (all) painter.draw_image(100, 40, 1.0, 0.0, h.never_drawn, false, false);
        SDL_RenderFlush(renderer_);
        std::vector<Uint32> colours = {rgb_at(10, 10), rgb_at(40, 40), rgb_at(70, 10),
                                       rgb_at(80, 10), rgb_at(100, 10)};
        if (all) colours.push_back(rgb_at(100, 40));
        return colours;
    }
    Uint32 rgb_at(int x, int y) const {
        Uint8 r, g, b;
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b);
        return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

using Colours = std::vector<Uint32>;

TEST_F(PainterLanguage, TheSameHandlesDrawTheOtherLanguageFromTheSwitchOn) {
    Painter painter(renderer_, kFixture, PictureLanguage::Japanese);
    const Handles h = load(painter);
    ASSERT_EQ(drawn(painter, h, false), (Colours{kJapanese, kJapanese, kJapanese, kJapanese, kNoWords}));
    painter.set_language(PictureLanguage::English);
    EXPECT_EQ(drawn(painter, h, true),
              (Colours{kEnglish, kEnglish, kEnglish, kEnglish, kNoWords, kEnglish}));
    painter.set_language(PictureLanguage::Japanese);
    EXPECT_EQ(drawn(painter, h, true),
              (Colours{kJapanese, kJapanese, kJapanese, kJapanese, kNoWords, kJapanese}));
}

// The same language again changes nothing, and a frame drawn before the switch is drawn again
// (after a lost target) as it was, in the new language: redraw draws the handles anew.
TEST_F(PainterLanguage, ASwitchToTheSameLanguageKeepsEveryPicture) {
    Painter painter(renderer_, kFixture, PictureLanguage::English);
    const Handles h = load(painter);
    ASSERT_EQ(drawn(painter, h, true),
              (Colours{kEnglish, kEnglish, kEnglish, kEnglish, kNoWords, kEnglish}));
    painter.set_language(PictureLanguage::English);
    EXPECT_EQ(drawn(painter, h, true),
              (Colours{kEnglish, kEnglish, kEnglish, kEnglish, kNoWords, kEnglish}));
    painter.set_language(PictureLanguage::Japanese);
    painter.redraw();
    SDL_RenderFlush(renderer_);
    EXPECT_EQ((Colours{rgb_at(10, 10), rgb_at(40, 40), rgb_at(70, 10), rgb_at(80, 10)}),
              (Colours{kJapanese, kJapanese, kJapanese, kJapanese}));
}

// The kit on SDL's dummy drivers: a language changed by the player (the settings screen's
// choice) shows the pictures with words in it from the next frame on, the game's and those of
// a screen over the game alike.
TEST(KitLanguage, APickedLanguageShowsInTheNextFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    SdlKit kit(PictureLanguage::Japanese);
    ASSERT_EQ(kit.init(), 0);
    const int words = kit.load_image((kFixture + "/画像/mu.png").c_str(), 0);
    int strip[2] = {-1, -1};
    ASSERT_EQ(kit.load_image_strip((kFixture + "/画像/mu.png").c_str(), 2, 2, 1, 2, 4, strip, 0), 0);
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    // The window's colours at the picture and at the strip's first frame.
    const auto frame = [&] {
        kit.clear_screen();
        kit.draw_image(320, 240, 10.0, 0.0, words, 0, 0);
        kit.draw_image(100, 100, 10.0, 0.0, strip[0], 1, 0);
        kit.present();
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        const auto rgb = [&](int x, int y) {
            Uint8 r, g, b;
            const auto* row = static_cast<const Uint8*>(shown->pixels) + y * shown->pitch;
            SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], shown->format, &r, &g, &b);
            return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
        };
        return Colours{rgb(320, 240), rgb(100, 100), rgb(601, 441)};
    };
    // A screen over the game (the settings screen) with a picture with words of its own.
    class WordsOverlay : public Overlay {
    public:
        bool showing() const override { return true; }
        void draw(OverlaySurface& surface) override {
            if (picture_ < 0) picture_ = surface.load_picture(kFixture + "/画像/mu.png");
            surface.draw_picture(picture_, 600, 440);
        }

    private:
        int picture_ = -1;
    } overlay;
    kit.install_overlay(overlay);
    ASSERT_EQ(frame(), (Colours{kJapanese, kJapanese, kJapanese}));
    PlayerSettings settings = kit.settings();
    settings.language = LanguageChoice::English;
    kit.change_settings(settings);
    EXPECT_EQ(frame(), (Colours{kEnglish, kEnglish, kEnglish}));
    settings.language = LanguageChoice::Japanese;
    kit.change_settings(settings);
    EXPECT_EQ(frame(), (Colours{kJapanese, kJapanese, kJapanese}));
    kit.remove_overlay(overlay);
    kit.end();
}

}  // namespace
