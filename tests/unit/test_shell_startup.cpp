/*
 * Checks what start_up and the frame loop ask of the kit, read back from the calls a recording
 * ScriptKit keeps in order. The StartedGame fixture installs that kit and runs start_up before
 * each of its tests, which then check the load order, the opening scene and the first title
 * frames. The FrameLoop tests instead run run_game until the kit's last frame and check that
 * closing the window ends the run through kit_end once. of_kind filters the recorded calls by kind
 * and keeps their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/script/script_kit.h"
#include "shell/asset_catalogue.h"
#include "shell/frame_loop.h"

namespace {

using Kind = KitCall::Kind;

std::vector<KitCall> of_kind(const ScriptKit& kit, Kind kind) {
    std::vector<KitCall> out;
    for (const KitCall& c : kit.calls())
        if (c.kind == kind) out.push_back(c);
    return out;
}

struct StartedGame : ::testing::Test {
    ScriptKit kit;
    GameRecord g;
    void SetUp() override {
        kit_install_backend(&kit);
        start_up(g);
    }
    // Clearing the installed backend before the fixture's kit is destroyed leaves no pointer to it
    // behind.
    void TearDown() override { kit_install_backend(nullptr); }
};

}  // namespace

TEST_F(StartedGame, LoadsEveryPictureThenTheStripThenTheScreensThenTheSounds) {
    const auto images = of_kind(kit, Kind::LoadImage);
    // The 38 single pictures load first, then the digit strip once per digit as path#0 to path#9,
    // then the three screens: 51 loads in all.
    ASSERT_EQ(images.size(), 38u + 10u + 3u);
    EXPECT_EQ(images.front().path, "画像/aka.bmp");
    EXPECT_EQ(images[37].path, "画像/item.bmp");
    for (int d = 0; d < 10; ++d) EXPECT_EQ(images[38 + d].path, "画像/数字.bmp#" + std::to_string(d));
    EXPECT_EQ(images[48].path, "画像/gamegamen.jpg");
    EXPECT_EQ(images[49].path, "画像/title.jpg");
    EXPECT_EQ(images[50].path, "画像/がめおべら.bmp");

    // The 1up banner is loaded twice: ExtraBlock and StackRise have their own handles.
    EXPECT_EQ(kit.path_of(g.pictures.banner[EventId::ExtraBlock]), "画像/1up.png");
    EXPECT_EQ(kit.path_of(g.pictures.banner[EventId::StackRise]), "画像/1up.png");
    EXPECT_NE(g.pictures.banner[EventId::ExtraBlock], g.pictures.banner[EventId::StackRise]);

    const auto sounds = of_kind(kit, Kind::LoadSound);
    const auto catalogue = sound_catalogue();
    ASSERT_EQ(sounds.size(), catalogue.size());
    for (size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].path, catalogue[i].path);
        // catalogue[i].handle is a pointer to a member of the sounds record. So this checks that
        // each load's handle was stored in the field the catalogue names for it, in catalogue
        // order.
        EXPECT_EQ(sounds[i].handle, g.sounds.*catalogue[i].handle) << catalogue[i].cue;
    }
    // Both wobble cues come from one file but are separate sounds.
    EXPECT_NE(g.sounds.cue_misshapen, g.sounds.cue_wraparound);
    EXPECT_EQ(kit.path_of(g.sounds.cue_misshapen), kit.path_of(g.sounds.cue_wraparound));
}

TEST_F(StartedGame, StartsInTheTitleWithTheCaptionAndNoSound) {
    EXPECT_EQ(kit.caption(), "ガルボンドだってさ\u3000ver1.2");
    EXPECT_EQ(g.scene, Scene::Title);
    EXPECT_EQ(g.round_state, RoundState::Start);
    EXPECT_EQ(g.item_row, kNoItemRow);
    EXPECT_TRUE(of_kind(kit, Kind::PlaySound).empty());
    EXPECT_TRUE(of_kind(kit, Kind::SetVolume).empty());
}

TEST_F(StartedGame, TitleStartsItsMusicOnceAndKeepsItPlaying) {
    kit.clear_calls();
    // Three title frames run on a cleared call list, so every call below comes from the title loop
    // itself.
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(run_frame(g));

    const auto volumes = of_kind(kit, Kind::SetVolume);
    // Over the three frames, volume is set only twice: the game music before the title music, both
    // to 5.
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].handle, g.sounds.cue_game_music);
    EXPECT_EQ(volumes[0].volume, 5);
    EXPECT_EQ(volumes[1].handle, g.sounds.cue_title_music);
    EXPECT_EQ(volumes[1].volume, 5);
    const auto plays = of_kind(kit, Kind::PlaySound);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].handle, g.sounds.cue_title_music);
    EXPECT_EQ(plays[0].mode, kit_play_loop);
    // The single looped play happens in frame 1, so the two later frames find the music playing
    // and leave it alone.
    EXPECT_EQ(plays[0].frame, 1);

    // Every title frame: the clear, then the title picture alone.
    const auto draws = of_kind(kit, Kind::DrawImage);
    // There is one DrawImage per frame. The first is checked in detail: centred on 320, 240 and
    // drawn without transparency.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].handle, g.pictures.title);
    EXPECT_EQ(draws[0].x, 320);
    EXPECT_EQ(draws[0].y, 240);
    EXPECT_EQ(draws[0].transparent, 0);
}

TEST_F(StartedGame, TheTitleRestartsItsMusicWhenItFindsItSilent) {
    ASSERT_TRUE(run_frame(g));
    // Stopping the title music between frames leaves it silent, and the next title frame must play
    // it again, exactly once.
    kit_stop_sound(g.sounds.cue_title_music);
    kit.clear_calls();
    ASSERT_TRUE(run_frame(g));
    EXPECT_EQ(of_kind(kit, Kind::PlaySound).size(), 1u);
}

TEST(FrameLoop, ClosingTheWindowEndsTheRunThroughKitEndOnce) {
    ScriptKit kit;
    kit.set_last_frame(4);
    kit_install_backend(&kit);
    // run_game returns 0 when the window closes, and kit_end is called exactly once.
    EXPECT_EQ(run_game(), 0);
    kit_install_backend(nullptr);
    EXPECT_EQ(kit.end_calls(), 1);
    // Frame 5 found the window closed after its clear and pump, and drew nothing.
    EXPECT_EQ(kit.calls().back().kind, Kind::End);
    EXPECT_EQ(of_kind(kit, Kind::Present).size(), 4u);
}

// Closing the window ends the run through kit_end once, whatever the game is doing.
TEST(FrameLoop, ClosingTheWindowInAnyStateEndsThroughKitEnd) {
    struct Case {
        const char* name;
        int scene, round_state;  // what the game is doing when the window closes
    };
    const Case cases[] = {
        {"title", Scene::Title, RoundState::Start},
        {"play", Scene::Playing, RoundState::Falling},
        {"roulette", Scene::Playing, RoundState::Roulette},
        {"game over", Scene::Playing, RoundState::GameOver},
    };
    constexpr int kLastFrame = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptKit kit;
        kit.set_last_frame(kLastFrame);
        // Only the playing cases press Enter, on the first sample, so the game has left the title
        // before the state is forced.
        const bool play = c.scene == Scene::Playing;
        kit.set_key_source([play](int sample, unsigned char* table) {
            if (play && sample == 1) table[kKeyEnter] = 1;
        });
        GameRecord* game = nullptr;
        // The listener sees each call as it is made. On frame 2's Messages call it overwrites
        // round_state through the pointer that run_game's setup callback handed back.
        kit.set_listener([&](const KitCall& call) {
            // The state to close in, set once the game is under way.
            if (call.kind == Kind::Messages && call.frame == 2 && play) game->round_state = c.round_state;
        });
        kit_install_backend(&kit);
        EXPECT_EQ(run_game([&](GameRecord& g) { game = &g; }), 0);
        kit_install_backend(nullptr);
        EXPECT_EQ(kit.end_calls(), 1);
        EXPECT_EQ(game->scene, c.scene);
        EXPECT_EQ(game->round_state, c.round_state);
        // All 40 frames present before the close is noticed, whichever state the game is in.
        EXPECT_EQ(of_kind(kit, Kind::Present).size(), static_cast<size_t>(kLastFrame));
    }
}
