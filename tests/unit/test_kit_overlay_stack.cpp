// The SDL kit's stack of screens over the game, on SDL's dummy video driver (no display): each
// press offered from the top until one takes it or one that takes the input has had it, the
// kit's own keys (the mute key) left the presses no overlay took, and the stack as it was for
// the rest of a press that changes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "kit/sdl/sdl_kit.h"

namespace {

// An overlay that writes its name down for every press it hears.
class Listener : public Overlay {
public:
    Listener(std::string name, std::vector<std::string>& heard)
        : name_(std::move(name)), heard_(heard) {}
    bool showing() const override { return shows; }
    bool takes_input() const override { return takes_input_; }
    bool note(const OverlayInput&) override {
        heard_.push_back(name_);
        if (on_press) on_press();
        return takes_press;
    }
    void draw(OverlaySurface&) override {}

    bool shows = true, takes_input_ = false, takes_press = false;
    std::function<void()> on_press;

private:
    std::string name_;
    std::vector<std::string>& heard_;
};

class OverlayStack : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        kit.init();
        for (Listener* o : {&bottom, &middle, &top}) kit.install_overlay(*o);
    }
    void TearDown() override { kit.end(); }

    // The mute key (M) pressed and the kit's messages read.
    void press_m() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_M;
        e.key.keysym.sym = SDLK_m;
        SDL_PushEvent(&e);
        ASSERT_EQ(kit.process_messages(), 0);
    }

    SdlKit kit;
    std::vector<std::string> heard;
    Listener bottom{"bottom", heard}, middle{"middle", heard}, top{"top", heard};
};

TEST_F(OverlayStack, APressGoesDownUntilTakenAndElseToTheKit) {
    struct Case {
        const char* what;
        std::function<void(Listener& middle)> set;
        std::vector<std::string> heard;
        bool muted;  // the press reached the kit's mute key
    };
    const std::vector<Case> cases = {
        {"none takes it", [](Listener&) {}, {"top", "middle", "bottom"}, true},
        {"the middle takes it", [](Listener& m) { m.takes_press = true; }, {"top", "middle"},
         false},
        {"the middle takes the input, not this press",
         [](Listener& m) { m.takes_input_ = true; }, {"top", "middle"}, true},
        {"a hidden one that would take the input",
         [](Listener& m) { m.takes_input_ = true, m.shows = false; }, {"top", "middle", "bottom"},
         true},
    };
    for (const Case& c : cases) {
        middle.shows = true, middle.takes_input_ = false, middle.takes_press = false;
        c.set(middle);
        heard.clear();
        PlayerSettings unmuted = kit.settings();
        unmuted.mute = false;
        kit.apply_settings(unmuted);
        press_m();
        EXPECT_EQ(heard, c.heard) << c.what;
        EXPECT_EQ(kit.settings().mute, c.muted) << c.what;
    }
}

TEST_F(OverlayStack, APressThatChangesTheStackGoesOnDownTheOldOne) {
    Listener opened{"opened", heard};
    middle.on_press = [&] {
        kit.install_overlay(opened);
        kit.remove_overlay(bottom);
    };
    press_m();
    EXPECT_EQ(heard, (std::vector<std::string>{"top", "middle", "bottom"}));
    heard.clear();
    middle.on_press = nullptr;
    press_m();
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "top", "middle"}));
}

}  // namespace
