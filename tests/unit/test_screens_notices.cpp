// The notices over the game: how long each shows, how they stack, and their pictures over the
// frame in the player's language.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "kit/sdl/overlay_painter.h"
#include "screens/notices.h"

namespace {

using W = NoticeWord;

// Words said and time gone by, in order: a word says it, a number ticks that many ms.
struct Step {
    std::optional<NoticeWord> say;
    int elapsed_ms = 0;
};
Step say(NoticeWord w) { return {w, 0}; }
Step wait(int ms) { return {std::nullopt, ms}; }

TEST(NoticeList, ShowsEachForItsTimeStackedOldestFirst) {
    constexpr int kShown = NoticeList::kShownMs;
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<NoticeWord> shown;
    };
    const std::vector<Case> cases = {
        {"nothing said", {}, {}},
        {"said, still there just before its time", {say(W::SettingsNotKept), wait(kShown - 1)},
         {W::SettingsNotKept}},
        {"gone at its time", {say(W::SettingsNotKept), wait(kShown - 1), wait(1)}, {}},
        {"two stacked, the older above",
         {say(W::SettingsLineNotUnderstood), wait(1000), say(W::SettingsNotKept)},
         {W::SettingsLineNotUnderstood, W::SettingsNotKept}},
        {"the older goes first",
         {say(W::SettingsLineNotUnderstood), wait(1000), say(W::SettingsNotKept),
          wait(kShown - 1000)},
         {W::SettingsNotKept}},
        {"said again: its time starts again, in its place",
         {say(W::GamesNotKept), say(W::SettingsNotKept), wait(kShown - 1), say(W::GamesNotKept),
          wait(1)},
         {W::GamesNotKept}},
        {"the oldest makes room for a fourth",
         {say(W::SettingsNotKept), say(W::GamesNotKept), say(W::RecordingUnplayable),
          say(W::RecordingCutShort)},
         {W::GamesNotKept, W::RecordingUnplayable, W::RecordingCutShort}},
    };
    for (const Case& c : cases) {
        NoticeList list;
        for (const Step& step : c.steps) {
            if (step.say) list.say(*step.say);
            if (step.elapsed_ms) list.tick(step.elapsed_ms);
        }
        EXPECT_EQ(list.shown(), c.shown) << c.what;
        EXPECT_EQ(list.empty(), c.shown.empty()) << c.what;
    }
}

TEST(NoticeList, ATickSaysWhenANoticeWent) {
    NoticeList list;
    EXPECT_FALSE(list.tick(100));
    list.say(W::SettingsNotKept);
    EXPECT_FALSE(list.tick(NoticeList::kShownMs - 1));
    EXPECT_TRUE(list.tick(1));
    EXPECT_FALSE(list.tick(1));
}

// Never in the way of the player: no press, no held game, shown only while a notice is.
TEST(Notices, TakeNoPressAndHoldNothing) {
    Notices notices;
    EXPECT_FALSE(notices.showing());
    notices.say(W::SettingsNotKept);
    EXPECT_TRUE(notices.showing());
    EXPECT_FALSE(notices.holds_game());
    EXPECT_FALSE(notices.takes_input());
    for (const OverlayInput& press :
         {OverlayInput{OverlayKey{key_position::kEscape, "Escape"}},
          OverlayInput{OverlayButton{pad_button::kA, "a"}}, OverlayInput{OverlayTap{320, 450}}})
        EXPECT_FALSE(notices.note(press));
    EXPECT_TRUE(notices.tick(NoticeList::kShownMs));
    EXPECT_FALSE(notices.showing());
}

// Over a frame of plain grey: a panel at the foot with light words on it, above it a second,
// and the words are the player's language's (the two sets differ).
TEST(Notices, DrawAtTheFootInThePlayersLanguage) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, kDrawingPixelFormat);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const auto rgb = [&](int x, int y) {
        Uint8 r, g, b;
        const auto* row = static_cast<const Uint8*>(target->pixels) + y * target->pitch;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], target->format, &r, &g, &b);
        return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    };
    // The light pixels of the words in a band of rows.
    const auto words = [&](int top, int bottom) {
        std::vector<Uint32> light;
        for (int y = top; y < bottom; ++y)
            for (int x = 60; x < 580; ++x) light.push_back((rgb(x, y) & 0xFF0000) > 0xC00000);
        return light;
    };
    std::vector<std::vector<Uint32>> drawn;
    for (PictureLanguage language : {PictureLanguage::Japanese, PictureLanguage::English}) {
        Painter game(renderer, GARUBONDO_ASSETS, language);
        game.clear();
        game.draw_box(0, 0, 640, 480, kit_color(128, 128, 128), true);
        OverlayPainter surface(renderer, GARUBONDO_ASSETS, language);
        Notices notices;
        notices.say(W::SettingsLineNotUnderstood);
        notices.say(W::SettingsNotKept);
        notices.draw(surface);
        SDL_RenderPresent(renderer);
        EXPECT_EQ(rgb(320, 10), 0x808080u) << "the frame above the notices";
        EXPECT_EQ(rgb(58, 450), 0x300E12u) << "the newest notice's panel, at the foot";
        EXPECT_EQ(rgb(58, 414), 0x300E12u) << "the older one's, above it";
        EXPECT_EQ(rgb(58, 398), 0x808080u) << "nothing above the two";
        drawn.push_back(words(438, 466));
        int lit = 0;
        for (Uint32 l : drawn.back()) lit += l;
        EXPECT_GT(lit, 300) << "the words of the newest notice";
    }
    EXPECT_NE(drawn[0], drawn[1]) << "the same words in Japanese and English";
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
