// The settings screen fed SDL's events as the SDL kit feeds its overlays, without a display:
// which events open and close it, the pad's d-pad, A and Back, a click mapped from a window of
// any shape onto its items, the keys it leaves to the kit, and its pictures drawn over the kept
// frame in both languages.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "kit/sdl/overlay_input.h"
#include "kit/sdl/overlay_painter.h"
#include "screens/settings_screen.h"

namespace {

constexpr int kMusic = static_cast<int>(MenuItem::MusicVolume);
constexpr int kMute = static_cast<int>(MenuItem::Mute);

// SDL's dummy video driver: windows that show nowhere, for the clicks' window sizes.
class SettingsScreenTest : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, kDrawingPixelFormat);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // A screen over `settings_`, as the kit keeps them.
    SettingsScreen screen() {
        settings_ = default_settings();
        return SettingsScreen({[this] { return settings_; },
                               [this](const PlayerSettings& changed) { settings_ = changed; }});
    }
    // Every event in turn, as the kit makes presses of them; the settings at the end.
    PlayerSettings run(SettingsScreen& s, const std::vector<SDL_Event>& events) {
        for (const SDL_Event& e : events)
            if (const auto input = overlay_input(e)) taken_ = s.note(*input);
        return settings_;
    }
    Uint32 window_id(int width, int height) {
        window_ = SDL_CreateWindow("settings", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        return SDL_GetWindowID(window_);
    }
    // The pixel (x, y) of the drawing surface as 0xRRGGBB.
    Uint32 rgb_at(int x, int y) const {
        Uint8 r, g, b;
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b);
        return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Window* window_ = nullptr;
    PlayerSettings settings_ = default_settings();
    bool taken_ = false;  // whether the screen took the last press
};

// A key showing `code` at `place`; by default at the place the US layout has it.
SDL_Event key(SDL_Keycode code, bool repeat = false,
              SDL_Scancode place = SDL_SCANCODE_UNKNOWN) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = place != SDL_SCANCODE_UNKNOWN ? place : SDL_GetScancodeFromKey(code);
    e.key.repeat = repeat;
    return e;
}

SDL_Event pad(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event click(Uint32 window, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = window;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

std::vector<SDL_Event> times(int count, const SDL_Event& e) { return std::vector(count, e); }

std::vector<SDL_Event> operator+(std::vector<SDL_Event> a, const std::vector<SDL_Event>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(SettingsScreenTest, EscOrBackOpensAndClosesIt) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool showing;
    };
    const std::vector<Case> cases = {
        {"Esc opens", {key(SDLK_ESCAPE)}, true},
        {"Esc held down does not open", {key(SDLK_ESCAPE, true)}, false},
        {"a pad's Back opens", {pad(SDL_CONTROLLER_BUTTON_BACK)}, true},
        {"Esc closes", {key(SDLK_ESCAPE), key(SDLK_ESCAPE)}, false},
        {"Back closes", {pad(SDL_CONTROLLER_BUTTON_BACK), pad(SDL_CONTROLLER_BUTTON_BACK)}, false},
        {"other keys do not open", {key(SDLK_RETURN), key(SDLK_DOWN)}, false},
        {"Enter on Back closes", {key(SDLK_ESCAPE), key(SDLK_UP), key(SDLK_RETURN)}, false},
        {"Esc cancels a binding and stays",
         {key(SDLK_ESCAPE), key(SDLK_RETURN), key(SDLK_ESCAPE)}, true},
    };
    for (const Case& c : cases) {
        SettingsScreen s = screen();
        run(s, c.events);
        EXPECT_EQ(s.showing(), c.showing) << c.what;
    }
}

TEST_F(SettingsScreenTest, KeysPadAndClicksChangeSettings) {
    const Uint32 window = window_id(640, 480);
    const int music_y = 40 + kMusic * 23 + 10, mute_y = 40 + kMute * 23 + 10;
    const int defaults_y = 40 + static_cast<int>(MenuItem::Defaults) * 23 + 10;
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::function<void(PlayerSettings&)> change;
    };
    const std::vector<Case> cases = {
        {"arrows lower the music",
         std::vector{key(SDLK_ESCAPE)} + times(kMusic, key(SDLK_DOWN)) +
             std::vector{key(SDLK_LEFT)},
         [](auto& s) { s.music_volume = 90; }},
        {"the d-pad lowers the music",
         std::vector{pad(SDL_CONTROLLER_BUTTON_BACK)} +
             times(kMusic, pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) +
             std::vector{pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
         [](auto& s) { s.music_volume = 90; }},
        {"A awaits a button, which replaces Move left's",
         {pad(SDL_CONTROLLER_BUTTON_BACK), pad(SDL_CONTROLLER_BUTTON_A),
          pad(SDL_CONTROLLER_BUTTON_X)},
         [](auto& s) { s.pad_buttons[0] = {"x"}; }},
        {"Enter awaits a key, which replaces Move left's",
         {key(SDLK_ESCAPE), key(SDLK_RETURN), key(SDLK_j)}, [](auto& s) { s.keys[0] = {"J"}; }},
        // A French keyboard shows A in Q's place: the place is bound, whatever it shows.
        {"the key's place is bound, not its label",
         {key(SDLK_ESCAPE), key(SDLK_RETURN), key(SDLK_a, false, SDL_SCANCODE_Q)},
         [](auto& s) { s.keys[0] = {"Q"}; }},
        // German keyboards show Ö in ;'s place, SDL names it by its label alone.
        {"a key named by no letter of ours is bound by its place",
         {key(SDLK_ESCAPE), key(SDLK_RETURN), key(0xF6, false, SDL_SCANCODE_SEMICOLON)},
         [](auto& s) { s.keys[0] = {";"}; }},
        // French keyboards have M in ;'s place: mute's M is another place, so it is no conflict.
        {"a label that is another action's place is no conflict",
         {key(SDLK_ESCAPE), key(SDLK_RETURN), key(SDLK_m, false, SDL_SCANCODE_SEMICOLON)},
         [](auto& s) { s.keys[0] = {";"}; }},
        {"a place that is another action's is refused, whatever it shows",
         {key(SDLK_ESCAPE), key(SDLK_RETURN), key(SDLK_COMMA, false, SDL_SCANCODE_M)},
         [](auto&) {}},
        {"a click on the music's left half lowers it",
         {key(SDLK_ESCAPE), click(window, 200, music_y)}, [](auto& s) { s.music_volume = 90; }},
        {"a click on mute turns it on", {key(SDLK_ESCAPE), click(window, 500, mute_y)},
         [](auto& s) { s.mute = true; }},
        {"a click on Defaults asks, and one on Yes puts Move left's key back",
         {key(SDLK_ESCAPE), key(SDLK_RETURN), key(SDLK_j), click(window, 200, defaults_y),
          click(window, 230, 255)},
         [](auto&) {}},
        {"a click on No keeps it",
         {key(SDLK_ESCAPE), key(SDLK_RETURN), key(SDLK_j), click(window, 200, defaults_y),
          click(window, 410, 255)},
         [](auto& s) { s.keys[0] = {"J"}; }},
        {"a click beside the answers leaves the question open",
         {key(SDLK_ESCAPE), key(SDLK_RETURN), key(SDLK_j), click(window, 200, defaults_y),
          click(window, 320, 255), key(SDLK_LEFT), key(SDLK_RETURN)},
         [](auto&) {}},
        {"a click while closed does nothing", {click(window, 500, mute_y)}, [](auto&) {}},
        {"a click off the items does nothing", {key(SDLK_ESCAPE), click(window, 10, mute_y)},
         [](auto&) {}},
    };
    for (const Case& c : cases) {
        SettingsScreen s = screen();
        PlayerSettings expected = default_settings();
        c.change(expected);
        EXPECT_EQ(run(s, c.events), expected) << c.what;
    }
}

TEST_F(SettingsScreenTest, AClickInAWideWindowIsTakenWhereThePictureShowsIt) {
    // 1280 x 480: the 640 x 480 picture stands in the middle, 320 pixels from either side.
    const Uint32 window = window_id(1280, 480);
    const int mute_y = 40 + kMute * 23 + 10;
    SettingsScreen s = screen();
    PlayerSettings expected = default_settings();
    EXPECT_EQ(run(s, {key(SDLK_ESCAPE), click(window, 200, mute_y)}), expected);
    expected.mute = true;
    EXPECT_EQ(run(s, {click(window, 320 + 200, mute_y)}), expected);
}

// While it shows, keys it has no use for are left to the kit (the full screen key, the mute
// key), but not while it waits for a key to bind; closed, it takes only what opens it.
TEST_F(SettingsScreenTest, TakesThePressesItUses) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"Esc that opens", {key(SDLK_ESCAPE)}, true},
        {"a key while closed", {key(SDLK_DOWN)}, false},
        {"an arrow while it shows", {key(SDLK_ESCAPE), key(SDLK_DOWN)}, true},
        {"M while it shows", {key(SDLK_ESCAPE), key(SDLK_m)}, false},
        {"M to be bound", {key(SDLK_ESCAPE), key(SDLK_RETURN), key(SDLK_m)}, true},
        {"a pad's Start while it shows", {key(SDLK_ESCAPE), pad(SDL_CONTROLLER_BUTTON_START)},
         false},
        {"Start to be bound",
         {key(SDLK_ESCAPE), key(SDLK_RETURN), pad(SDL_CONTROLLER_BUTTON_START)}, true},
    };
    for (const Case& c : cases) {
        SettingsScreen s = screen();
        run(s, c.events);
        EXPECT_EQ(taken_, c.taken) << c.what;
    }
}

TEST_F(SettingsScreenTest, DrawsItsPanelAndCursorOverTheKeptFrameInBothLanguages) {
    for (PictureLanguage language : {PictureLanguage::Japanese, PictureLanguage::English}) {
        Painter game(renderer_, GARUBONDO_ASSETS, language);
        game.clear();
        game.draw_box(0, 0, 640, 480, kit_color(200, 0, 0), true);  // the game's frame
        OverlayPainter surface(renderer_, GARUBONDO_ASSETS, language);
        SettingsScreen s = screen();
        run(s, {key(SDLK_ESCAPE)});
        s.draw(surface);
        SDL_RenderPresent(renderer_);
        EXPECT_EQ(rgb_at(10, 240), 0xC80000u) << "the kept frame round the panel";
        EXPECT_EQ(rgb_at(578, 240), 0x0A1030u) << "the panel";
        EXPECT_EQ(rgb_at(70, 41), 0x2E4896u) << "the cursor on the first item";
        // The first item's word, in light letters on the cursor.
        int light = 0;
        for (int x = 84; x < 200; ++x)
            for (int y = 40; y < 62; ++y) light += (rgb_at(x, y) & 0xFF) > 0xC0;
        EXPECT_GT(light, 20);
    }
}

TEST_F(SettingsScreenTest, DrawsTheQuestionOfDefaultsWithNoChosenInBothLanguages) {
    std::vector<int> lights;
    for (PictureLanguage language : {PictureLanguage::Japanese, PictureLanguage::English}) {
        OverlayPainter surface(renderer_, GARUBONDO_ASSETS, language);
        SettingsScreen s = screen();
        run(s, std::vector{key(SDLK_ESCAPE)} +
                   times(static_cast<int>(MenuItem::Defaults), key(SDLK_DOWN)) +
                   std::vector{key(SDLK_RETURN)});
        s.draw(surface);
        SDL_RenderPresent(renderer_);
        EXPECT_EQ(rgb_at(343, 267), 0x2E4896u) << "No is chosen";
        EXPECT_EQ(rgb_at(163, 267), 0x0A1030u) << "Yes is not";
        int light = 0;
        for (int x = 120; x < 520; ++x)
            for (int y = 198; y < 222; ++y) light += (rgb_at(x, y) & 0xFF) > 0xC0;
        EXPECT_GT(light, 100) << "the question's words";
        lights.push_back(light);
    }
    EXPECT_NE(lights[0], lights[1]) << "the same words in both languages";
}

}  // namespace
