// The SDL back end after its renderer lost textures, as Direct3D does on Windows: Direct3D 9
// after a resize, full screen or a locked screen (SDL_RENDER_TARGETS_RESET: what was drawn into
// render targets is gone), Direct3D 11 after a lost device (SDL_RENDER_DEVICE_RESET: every
// texture is gone). The window must show the same picture as before, in play and after the game
// has stopped drawing (a replay at its end). Simulated on SDL's software renderer, which loses
// nothing by itself: this program stands between the kit and SDL_CreateTexture, so it knows
// every texture the kit made, and wipes what the event says is lost before sending the event.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit/sdl/sdl_kit.h"

namespace {

std::map<SDL_Texture*, int>& textures_made() {  // texture -> its access
    static std::map<SDL_Texture*, int> textures;
    return textures;
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The kit's calls of these two come here first (the program's own symbols win over SDL's).
extern "C" SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access,
                                          int w, int h) {
    static const auto create = real<decltype(&SDL_CreateTexture)>("SDL_CreateTexture");
    SDL_Texture* texture = create(renderer, format, access, w, h);
    if (texture) textures_made()[texture] = access;
    return texture;
}

extern "C" void SDL_DestroyTexture(SDL_Texture* texture) {
    static const auto destroy = real<decltype(&SDL_DestroyTexture)>("SDL_DestroyTexture");
    textures_made().erase(texture);
    destroy(texture);
}

namespace {

const std::string kPictures = GARUBONDO_ASSETS "/画像/";

SDL_Window* game_window() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

// What the driver does: the contents of the lost textures are gone (here: transparent black),
// and the event says so.
void lose_textures(Uint32 event_type) {
    SDL_Renderer* renderer = SDL_GetRenderer(game_window());
    SDL_Texture* drawing_to = SDL_GetRenderTarget(renderer);
    for (const auto& [texture, access] : textures_made()) {
        if (access == SDL_TEXTUREACCESS_TARGET) {
            SDL_SetRenderTarget(renderer, texture);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
        } else if (event_type == SDL_RENDER_DEVICE_RESET) {
            int w = 0, h = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            const std::vector<Uint32> nothing(static_cast<size_t>(w) * h, 0);
            SDL_UpdateTexture(texture, nullptr, nothing.data(), w * 4);
        }
    }
    SDL_SetRenderTarget(renderer, drawing_to);
    SDL_Event event{};
    event.type = event_type;
    SDL_PushEvent(&event);
}

class RenderReset : public testing::TestWithParam<Uint32> {
protected:
    void SetUp() override {
        // No display needed: SDL's dummy video driver has a window surface in memory.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        kit.init();
        background = kit.load_image((kPictures + "gamegamen.jpg").c_str(), 0);
        red = kit.load_image((kPictures + "aka.bmp").c_str(), 0);
        blue = kit.load_image((kPictures + "ao.bmp").c_str(), 0);
        banner = kit.load_image((kPictures + "mu.png").c_str(), 0);
        kit.load_image_strip((kPictures + "数字.bmp").c_str(), 10, 10, 1, 30, 60, digits, 0);
        ASSERT_NE(game_window(), nullptr);
    }
    void TearDown() override { kit.end(); }

    // A playing frame as the game draws one: the background, the well, cells at half size,
    // digits at 0.8, a banner at its own size; then shown.
    void play_frame() {
        kit.clear_screen();
        ASSERT_EQ(kit.process_messages(), 0);
        kit.draw_image(320, 240, 1.0, 0.0, background, 0, 0);
        kit.draw_box(30, 30, 230, 430, kit_color(0, 0, 0), 1);
        kit.draw_line(29, 29, 231, 29, kit_color(120, 150, 180), 1);
        for (int column = 0; column < 10; ++column)
            kit.draw_image(40 + 20 * column, 420, 0.5, 0.0, column % 2 ? red : blue, 1, 0);
        kit.draw_image(100, 60, 0.5, 0.0, red, 1, 0);
        for (int place = 0; place < 5; ++place)
            kit.draw_image(460 + 30 * place, 140, 0.8, 0.0, digits[place + 3], 1, 0);
        kit.draw_image(480, 100, 1.0, 0.0, digits[7], 1, 0);
        kit.draw_image(440, 250, 1.0, 0.0, banner, 0, 0);
    }
    // A frame of a game that draws no more (a replay at its end): messages and the present.
    void still_frame() {
        ASSERT_EQ(kit.process_messages(), 0);
        kit.present();
    }
    std::vector<Uint32> window_picture() {
        SDL_Surface* surface = SDL_GetWindowSurface(game_window());
        SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        std::vector<Uint32> pixels(static_cast<size_t>(copy->w) * copy->h);
        for (int y = 0; y < copy->h; ++y)
            std::memcpy(&pixels[static_cast<size_t>(y) * copy->w],
                        static_cast<const Uint8*>(copy->pixels) + y * copy->pitch, copy->w * 4);
        SDL_FreeSurface(copy);
        return pixels;
    }
    // The picture before the reset, checked to hold the frame (not a black window).
    std::vector<Uint32> shown_frame() {
        std::vector<Uint32> picture = window_picture();
        size_t lit = 0;
        for (Uint32 pixel : picture) lit += (pixel & 0xFFFFFF) != 0;
        EXPECT_GT(lit, picture.size() / 2);
        return picture;
    }
    static int differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        if (a.size() != b.size()) return -1;
        int count = 0;
        for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
        return count;
    }

    SdlKit kit;
    int background = -1, red = -1, blue = -1, banner = -1;
    int digits[10] = {};
};

// A screen over the game that draws a picture, a box, a line and text: what an overlay draws.
class PanelOverlay : public Overlay {
public:
    bool showing() const override { return true; }
    void draw(OverlaySurface& surface) override {
        if (picture_ < 0) picture_ = surface.load_picture("画像/mu.png");
        surface.draw_box(300, 300, 620, 460, kit_color(10, 16, 48), true);
        surface.draw_line(300, 300, 619, 459, kit_color(176, 208, 246));
        surface.draw_picture(picture_, 320, 310);
        surface.draw_text("SPEED 90%", 320, 420, 620);
    }

private:
    int picture_ = -1;
};

// An overlay is drawn again over the frame after the reset, in play and once the game draws no
// more, as the frame below it is.
TEST_P(RenderReset, AnOverlayIsDrawnAgain) {
    PanelOverlay panel;
    kit.install_overlay(panel);
    play_frame();
    kit.present();
    const std::vector<Uint32> before = shown_frame();
    lose_textures(GetParam());
    still_frame();
    EXPECT_EQ(differing(window_picture(), before), 0);
    play_frame();
    lose_textures(GetParam());
    kit.present();
    EXPECT_EQ(differing(window_picture(), before), 0);
    kit.remove_overlay(panel);
    play_frame();
    kit.present();
    EXPECT_GT(differing(window_picture(), before), 1000) << "the overlay was not drawn at all";
}

// The renderer resets while the frame is drawn (Direct3D notices a resized window when it next
// draws): the frame shown is whole all the same, and so are the frames after it.
TEST_P(RenderReset, AFrameInPlayIsShownWhole) {
    play_frame();
    kit.present();
    const std::vector<Uint32> before = shown_frame();
    play_frame();
    lose_textures(GetParam());
    kit.present();
    EXPECT_EQ(differing(window_picture(), before), 0);
    play_frame();
    kit.present();
    EXPECT_EQ(differing(window_picture(), before), 0);
}

// The renderer resets between frames: the next frame the game draws is whole.
TEST_P(RenderReset, TheNextFrameIsWhole) {
    play_frame();
    kit.present();
    const std::vector<Uint32> before = shown_frame();
    lose_textures(GetParam());
    play_frame();
    kit.present();
    EXPECT_EQ(differing(window_picture(), before), 0);
}

// The game draws no more (a replay at its end, the window left open): its last frame stays.
TEST_P(RenderReset, TheLastFrameStaysOnceTheGameDrawsNoMore) {
    play_frame();
    kit.present();
    const std::vector<Uint32> before = shown_frame();
    lose_textures(GetParam());
    still_frame();
    EXPECT_EQ(differing(window_picture(), before), 0);
    still_frame();
    EXPECT_EQ(differing(window_picture(), before), 0);
}

// Several resets come in one batch (the device lost, then the targets, or the other way
// round): whatever any of them lost is made again before the frame shows.
TEST_P(RenderReset, SeveralResetsInOneBatchRestoreWhatAnyLost) {
    const Uint32 other = GetParam() == SDL_RENDER_TARGETS_RESET ? SDL_RENDER_DEVICE_RESET
                                                                : SDL_RENDER_TARGETS_RESET;
    play_frame();
    kit.present();
    const std::vector<Uint32> before = shown_frame();
    play_frame();
    lose_textures(GetParam());
    lose_textures(other);
    lose_textures(GetParam());
    kit.present();
    EXPECT_EQ(differing(window_picture(), before), 0);
}

// A screen that holds the game (the settings screen) shows while the game waits when the
// renderer resets, as a resize does on Direct3D: the window shows the screen whole over the
// frame, not the frame alone nor pictures lost. The window's close ends the wait with the
// screen still showing (the kit waits no more once closed), then the reset comes, and the
// resize's redraw (SDL_WINDOWEVENT_SIZE_CHANGED, which a resize sends besides the reset) shows
// the window.
class HoldingPanel : public PanelOverlay {
public:
    bool holds_game() const override { return true; }
};

TEST_P(RenderReset, AScreenHoldingTheGameIsWholeAfterAReset) {
    const auto queue = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        event.window.windowID = SDL_GetWindowID(game_window());
        SDL_PushEvent(&event);
    };
    play_frame();
    kit.present();
    const std::vector<Uint32> game = shown_frame();
    play_frame();
    HoldingPanel panel;
    kit.install_overlay(panel);
    kit.present();
    const std::vector<Uint32> held = window_picture();
    ASSERT_GT(differing(held, game), 1000) << "the screen was not drawn at all";
    queue(SDL_QUIT);
    ASSERT_EQ(kit.process_messages(), -1);
    lose_textures(GetParam());
    queue(SDL_WINDOWEVENT);
    ASSERT_EQ(kit.process_messages(), -1);
    EXPECT_EQ(differing(window_picture(), held), 0);
    kit.remove_overlay(panel);
}

INSTANTIATE_TEST_SUITE_P(Events, RenderReset,
                         testing::Values(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET),
                         [](const testing::TestParamInfo<Uint32>& info) {
                             return info.param == SDL_RENDER_TARGETS_RESET ? "targets"
                                                                           : "device";
                         });

}  // namespace
