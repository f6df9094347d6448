// The replay player over a stand-in window: every speed runs every frame of the file and ends
// in the runner's state; a seek shows the state and the picture the game had in that frame,
// from whatever frame it starts; the jumps, the piece index and the controls; the window's
// keys never reach the game.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/script/script_kit.h"
#include "screens/replay_screen.h"
#include "replay/replay_player.h"
#include "scenario/held_keys.h"
#include "scenario/json_out.h"
#include "shell/frame_loop.h"
#include "replay_fixtures.h"
#include "test_kit_fixtures.h"

namespace {

// Length of the recorded game in frames. The speed table divides it by 2, 4 and 8 exactly, so it
// must stay a multiple of 8.
constexpr int kGameFrames = 2000;

// The state line write_state_line prints for a frame, so states from two runs compare as plain
// strings.
std::string state_of(int frame, const GameRecord& g) {
    std::ostringstream line;
    write_state_line(line, frame, g);
    return line.str();
}

// The kinds counted as drawing; presents, sounds and other calls are left out of picture
// comparisons.
bool is_draw(KitCall::Kind k) {
    return k == KitCall::Kind::Clear || k == KitCall::Kind::DrawImage ||
           k == KitCall::Kind::DrawBox || k == KitCall::Kind::DrawLine;
}

// A drawing call as it looks on the screen, whatever frame the window counted.
std::string drawn(const KitCall& c) {
    std::ostringstream out;
    // Every field except frame goes into the text, so draws from two windows match even when their
    // frame counters differ.
    out << static_cast<int>(c.kind) << ' ' << c.path << ' ' << c.x << ' ' << c.y << ' ' << c.scale
        << ' ' << c.angle << ' ' << c.transparent << ' ' << c.x1 << ' ' << c.y1 << ' ' << c.x2
        << ' ' << c.y2 << ' ' << c.color << ' ' << c.filled << ' ' << c.thickness;
    return out.str();
}

// One frame's drawing from a call log, in call order.
std::vector<std::string> draws_of(const std::vector<KitCall>& calls, int frame) {
    std::vector<std::string> out;
    for (const KitCall& c : calls)
        if (c.frame == frame && is_draw(c.kind)) out.push_back(drawn(c));
    return out;
}

// All drawing in a log, whatever the frame; used after clear_calls so the log holds only what came
// since.
std::vector<std::string> draws_in(const std::vector<KitCall>& calls) {
    std::vector<std::string> out;
    for (const KitCall& c : calls)
        if (is_draw(c.kind)) out.push_back(drawn(c));
    return out;
}

// One recorded game, and what the game itself had in every frame of it: the state after the
// frame, its drawing, the pieces landed, as a plain run of the game over the scripted kit shows.
struct RecordedGame {
    Scenario scenario;
    std::string final_state;
    // Keyed by frame. Entry 0 is the state handed over before the first frame; every other entry
    // is taken at that frame's Present.
    std::map<int, std::string> states;
    std::vector<KitCall> calls;
    std::vector<int> pieces_landed;  // after each frame, 0 for start-up

    // Records a game with the seed and parses the file. It then runs the game over a ScriptKit fed
    // the scenario's seed, last frame, queued randoms and held keys, so what is kept is what the
    // game does with that file.
    explicit RecordedGame(uint32_t seed) {
        kit_fixtures::ScratchDir scratch;
        record_a_game(scratch.path() + "/game.scn", seed, kGameFrames, final_state);
        scenario = parsed(file_text(scratch.path() + "/game.scn"));
        ScriptKit kit(scenario.seed);
        kit.set_last_frame(scenario.frames);
        for (const QueuedRandom& r : scenario.randoms) kit.queue_random(r);
        HeldKeys held(scenario.holds);
        kit.set_key_source([&held](int sample, unsigned char* table) { held.fill(sample, table); });
        // The listener reads through game at each Present, so it relies on run_game's callback
        // having set game first.
        GameRecord* game = nullptr;
        kit.set_listener([&](const KitCall& c) {
            if (c.kind != KitCall::Kind::Present) return;
            // Present ends a frame, so this is the state after frame c.frame. pieces_landed is
            // pushed once per frame in order, which makes its index the frame number, as the piece
            // test relies on.
            states[c.frame] = state_of(c.frame, *game);
            pieces_landed.push_back(game->pieces_landed);
        });
        kit_install_backend(&kit);
        run_game([&](GameRecord& g) {
            game = &g;
            states[0] = state_of(0, g);
            pieces_landed.push_back(g.pieces_landed);
        });
        // The backend is reset to null once the run is over, before the recorded calls are copied
        // out.
        kit_install_backend(nullptr);
        calls = kit.calls();
    }
};

// Built once on first use with seed 11 and shared by every test below, which only read it.
const RecordedGame& game() {
    static const RecordedGame recorded(11);
    return recorded;
}

// A clock that never advances, for tests that do not depend on timing.
double no_time() { return 0; }

// For each speed, shows frames until the end and checks how many game frames each show runs.
// Normal, Double, Fourfold and Eightfold run 1, 2, 4 and 8 frames a show. Half and Quarter run one
// frame on every second or fourth show, so Quarter takes 4 × 2000 = 8000 shows.
TEST(ReplayPlayer, EverySpeedRunsEveryFrameInOrderAndEndsInTheRunnersState) {
    struct Case {
        ReplaySpeed speed;
        int shown_frames;  // to reach the last frame
        int per_shown;     // game frames a shown frame runs (quarters: 1 in 4 shown frames)
    };
    const Case cases[] = {
        {ReplaySpeed::Quarter, 4 * kGameFrames, -4}, {ReplaySpeed::Half, 2 * kGameFrames, -2},
        {ReplaySpeed::Normal, kGameFrames, 1},      {ReplaySpeed::Double, kGameFrames / 2, 2},
        {ReplaySpeed::Fourfold, kGameFrames / 4, 4}, {ReplaySpeed::Eightfold, kGameFrames / 8, 8},
    };
    for (const Case& c : cases) {
        ScriptKit window(5);
        // Calls reach only the listener; none are stored over this full-length run.
        window.set_keep_calls(false);
        ReplayPlayer player(window, game().scenario, no_time);
        player.set_speed(c.speed);
        int shown = 0, drawn_frames = 0;
        // Each Clear starts one drawn picture, so counting Clears counts the frames drawn.
        window.set_listener([&](const KitCall& call) { drawn_frames += call.kind == KitCall::Kind::Clear; });
        while (player.frame() < player.last_frame()) {
            const int before = player.frame();
            ASSERT_TRUE(player.show());
            ++shown;
            const int ran = player.frame() - before;
            if (c.per_shown > 0)
                ASSERT_EQ(ran, c.per_shown) << "speed " << static_cast<int>(c.speed);
            else
                ASSERT_EQ(ran, shown % -c.per_shown == 0 ? 1 : 0) << "speed " << static_cast<int>(c.speed);
        }
        EXPECT_EQ(shown, c.shown_frames) << "speed " << static_cast<int>(c.speed);
        // Only the last game frame of a shown frame is drawn.
        EXPECT_EQ(drawn_frames, std::min(shown, kGameFrames)) << "speed " << static_cast<int>(c.speed);
        EXPECT_EQ(state_of(player.frame(), player.record()), game().final_state);
        // At the end the picture stays and nothing more runs.
        ASSERT_TRUE(player.show());
        // The extra show at the end leaves the frame at kGameFrames.
        EXPECT_EQ(player.frame(), kGameFrames);
    }
}

TEST(ReplayPlayer, TheFastestSpeedRunsFramesForMostOfAShownFrameAndDrawsOne) {
    ScriptKit window(5);
    double now = 0;
    // Each read of the clock adds 1/1024 of a second, so time passes by a fixed step per look.
    ReplayPlayer player(window, game().scenario, [&] {
        return now += 1.0 / 1024;  // about a millisecond between two looks at the clock
    });
    player.set_speed(ReplaySpeed::Fastest);
    // Drops the calls made while the player was built and its speed set, so only this show's
    // drawing is compared.
    window.clear_calls();
    ASSERT_TRUE(player.show());
    // Twelve milliseconds of batches of 32 frames, then the one drawn.
    EXPECT_EQ(player.frame(), 12 * 32 + 1);
    // The one picture drawn matches, call for call, what the plain run drew in that same frame.
    EXPECT_EQ(draws_in(window.calls()), draws_of(game().calls, player.frame()));
    while (player.frame() < player.last_frame()) ASSERT_TRUE(player.show());
    EXPECT_EQ(state_of(player.frame(), player.record()), game().final_state);
}

TEST(ReplayPlayer, ASeekShowsTheStateAndThePictureOfTheFrameFromAnywhere) {
    ScriptKit window(5);
    ReplayPlayer player(window, game().scenario, no_time);
    // Forward, back, across snapshots and on them, the ends, the same frame twice.
    const int frames[] = {1,    kSnapshotFrames - 1, kSnapshotFrames, kSnapshotFrames + 1, 1234,
                          17,   kGameFrames,         2 * kSnapshotFrames, 0, 2 * kSnapshotFrames,
                          1999, 2 * kSnapshotFrames + 1};
    for (int f : frames) {
        window.clear_calls();
        // After each seek the state must equal the plain run's state at that frame, and the
        // drawing its drawing, whatever frame the player came from.
        player.seek(f);
        ASSERT_EQ(player.frame(), f);
        EXPECT_EQ(state_of(f, player.record()), game().states.at(f)) << "frame " << f;
        // Frame 0 is the start-up state, taken before any Present, so only its state is compared.
        if (f > 0) {
            EXPECT_FALSE(draws_of(game().calls, f).empty()) << "frame " << f;
            EXPECT_EQ(draws_in(window.calls()), draws_of(game().calls, f)) << "frame " << f;
        }
        int sounds = 0;
        for (const KitCall& c : window.calls()) sounds += c.kind == KitCall::Kind::PlaySound;
        EXPECT_LE(sounds, 1) << "a seek is silent but for the music it brings back, frame " << f;
    }
    // Played on from a seek, the game ends where the runner does.
    player.seek(1500);
    // Playing on from the seek at Eightfold must still end in the plain run's final state.
    player.set_speed(ReplaySpeed::Eightfold);
    while (player.frame() < player.last_frame()) ASSERT_TRUE(player.show());
    EXPECT_EQ(state_of(player.frame(), player.record()), game().final_state);
}

TEST(ReplayPlayer, JumpsByTimeAndByPieceLandWhereTheGamesPiecesBegin) {
    ScriptKit window(5);
    ReplayPlayer player(window, game().scenario, no_time);
    std::vector<int> expected;  // frames whose piece count differs from the frame before's
    // A frame counts as a piece start when the plain run's landed count after it differs from the
    // count after the frame before.
    for (int f = 1; f <= kGameFrames; ++f)
        if (game().pieces_landed[f] != game().pieces_landed[f - 1]) expected.push_back(f);
    ASSERT_GE(expected.size(), 5u) << "the recorded game lands a few pieces";
    std::vector<int> pieces;  // the piece index without the scene changes
    for (int f : player.piece_frames())
        if (game().pieces_landed[f] != game().pieces_landed[f - 1]) pieces.push_back(f);
    EXPECT_EQ(pieces, expected);

    const std::vector<int>& starts = player.piece_frames();
    // Three frames past the third start, previous_piece goes back to that start rather than past
    // it; a second press reaches the start before.
    player.seek(starts[2] + 3);
    player.previous_piece();
    EXPECT_EQ(player.frame(), starts[2]);
    player.previous_piece();
    EXPECT_EQ(player.frame(), starts[1]);
    player.next_piece();
    EXPECT_EQ(player.frame(), starts[2]);
    // next_piece from the last start goes to the end, and previous_piece from the first start goes
    // to frame 0.
    player.seek(starts.back());
    player.next_piece();
    EXPECT_EQ(player.frame(), kGameFrames);
    player.seek(starts.front());
    player.previous_piece();
    EXPECT_EQ(player.frame(), 0);

    // A jump is 600 frames: 700 + 600 = 1300 and 1300 - 1200 = 100. Then 100 - 600 stops at 0, and
    // a jump 5 frames from the end stops at kGameFrames with the final state.
    player.seek(700);
    player.jump(kJumpFrames);
    EXPECT_EQ(player.frame(), 700 + 600);
    player.jump(-2 * kJumpFrames);
    EXPECT_EQ(player.frame(), 100);
    player.jump(-kJumpFrames);
    EXPECT_EQ(player.frame(), 0);
    player.seek(kGameFrames - 5);
    player.jump(kJumpFrames);
    EXPECT_EQ(player.frame(), kGameFrames);
    EXPECT_EQ(state_of(player.frame(), player.record()), game().final_state);
}

// Walks one player through seek, pause, single steps, unpause, restart and leave. At each point it
// checks the frame, the pause flag and whether the game's music cue is playing.
TEST(ReplayPlayer, PauseStepRestartAndTheMusicFollowThePlayer) {
    ScriptKit window(5);
    ReplayPlayer player(window, game().scenario, no_time);
    player.seek(900);  // in play: the game's music loops
    // The music cue is read from the player's own game record.
    const int music = player.record().sounds.cue_game_music;
    EXPECT_EQ(window.sound_playing(music), 1) << "a seek brings the music of its frame back";
    player.set_paused(true);
    EXPECT_EQ(window.sound_playing(music), 0) << "a pause stops it";
    // Shows run nothing while paused, so the frame stays at 900.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(player.show());
    EXPECT_EQ(player.frame(), 900);
    // Each step runs exactly one frame and leaves the player paused; the state at 902 matches the
    // plain run.
    player.step();
    player.step();
    EXPECT_EQ(player.frame(), 902);
    EXPECT_TRUE(player.paused());
    EXPECT_EQ(state_of(902, player.record()), game().states.at(902));
    player.set_paused(false);
    EXPECT_EQ(window.sound_playing(music), 1);
    // restart goes to frame 0 and clears the pause, so the next show runs frame 1.
    player.restart();
    EXPECT_EQ(player.frame(), 0);
    EXPECT_FALSE(player.paused());
    ASSERT_TRUE(player.show());
    EXPECT_EQ(player.frame(), 1);
    EXPECT_EQ(state_of(1, player.record()), game().states.at(1));
    // After leave, show returns false.
    player.leave();
    EXPECT_FALSE(player.show());
}

// A surface that keeps what is drawn on it.
struct KeptSurface : OverlaySurface {
    // One text line per drawing call, so a test can compare the whole sequence.
    std::vector<std::string> drawn;
    // Handles are handed out in load order from 1, with each strip frame taking one. Picture
    // handle 6 is therefore the sixth handle loaded.
    int next_handle = 1;
    int load_picture(std::string_view) override { return next_handle++; }
    // Fills count consecutive handles and returns 0; the other arguments are ignored.
    int load_strip(std::string_view, int count, int, int, int, int, int* handles) override {
        for (int i = 0; i < count; ++i) handles[i] = next_handle++;
        return 0;
    }
    void draw_picture(int handle, int x, int y) override {
        drawn.push_back("picture " + std::to_string(handle) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void draw_box(int x1, int y1, int x2, int y2, KitColor, bool) override {
        drawn.push_back("box " + std::to_string(x1) + "," + std::to_string(y1) + " " +
                        std::to_string(x2) + "," + std::to_string(y2));
    }
    // Lines are recorded without their coordinates.
    void draw_line(int, int, int, int, KitColor) override { drawn.push_back("line"); }
};

// key and held_key differ only in the held flag. In the table a held Right still jumps, while a
// held Up leaves the speed at Normal.
OverlayInput key(int position) { return OverlayKey{position, "", false}; }
OverlayInput held_key(int position) { return OverlayKey{position, "", true}; }
OverlayInput pad(int b) { return OverlayButton{b, ""}; }

// The screen's keys, pad buttons and taps drive the player; the game plays the file whatever
// they are.
TEST(ReplayScreen, KeysPadButtonsAndTapsActOnThePlayerNeverOnTheGame) {
    struct Case {
        const char* name;
        OverlayInput input;
        bool taken;
        int frame;  // where the player is after it, from frame 1000
        bool paused;
        ReplaySpeed speed;
    };
    // Middle pixel of the bar, which spans kBarLeft to kBarRight - 1. A tap there seeks to half
    // the game, a tap on the left end to 0 and on the right end to kGameFrames.
    const int bar_middle = (ReplayScreen::kBarLeft + ReplayScreen::kBarRight - 1) / 2;
    // Taps at n × button + 3 land 3 pixels into a button slot. In the table, slot 3 pauses and
    // slot 5 jumps forward 600 frames.
    const int button = ReplayScreen::kButtonWidth;
    // From frame 1000, Right jumps forward 600 frames and the d-pad left jumps back 600. Up
    // doubles the speed and the d-pad down halves it. Escape, pad Back and a tap on the game are
    // not taken and leave the player as it was.
    const Case cases[] = {
        {"Space", key(key_position::kSpace), true, 1000, true, ReplaySpeed::Normal},
        {"pad A", pad(pad_button::kA), true, 1000, true, ReplaySpeed::Normal},
        {"Right", key(key_position::kRight), true, 1600, false, ReplaySpeed::Normal},
        {"Right held", held_key(key_position::kRight), true, 1600, false, ReplaySpeed::Normal},
        {"d-pad left", pad(pad_button::kLeft), true, 400, false, ReplaySpeed::Normal},
        {"Up", key(key_position::kUp), true, 1000, false, ReplaySpeed::Double},
        {"Up held", held_key(key_position::kUp), true, 1000, false, ReplaySpeed::Normal},
        {"d-pad down", pad(pad_button::kDown), true, 1000, false, ReplaySpeed::Half},
        {"6", key(35), true, 1000, false, ReplaySpeed::Eightfold},
        {"7", key(36), true, 1000, false, ReplaySpeed::Fastest},
        {".", key(55), true, 1001, true, ReplaySpeed::Normal},
        {"Home", key(74), true, 0, false, ReplaySpeed::Normal},
        {"End", key(77), true, kGameFrames, false, ReplaySpeed::Normal},
        {"Esc", key(key_position::kEscape), false, 1000, false, ReplaySpeed::Normal},
        {"pad Back", pad(pad_button::kBack), false, 1000, false, ReplaySpeed::Normal},
        {"a tap on the bar's middle", OverlayTap{bar_middle, ReplayScreen::kBarTop + 5}, true,
         kGameFrames / 2, false, ReplaySpeed::Normal},
        {"a tap on the bar's left end", OverlayTap{ReplayScreen::kBarLeft, 470}, true, 0, false,
         ReplaySpeed::Normal},
        {"a tap on the bar's right end", OverlayTap{ReplayScreen::kBarRight - 1, 470}, true,
         kGameFrames, false, ReplaySpeed::Normal},
        {"a tap on >>", OverlayTap{5 * button + 3, ReplayScreen::kButtonsTop + 3}, true, 1600,
         false, ReplaySpeed::Normal},
        {"a tap on ||", OverlayTap{3 * button + 3, ReplayScreen::kButtonsTop + 3}, true, 1000,
         true, ReplaySpeed::Normal},
        {"a tap on the game", OverlayTap{320, 240}, false, 1000, false, ReplaySpeed::Normal},
    };
    // Each case uses a fresh window, player and screen at frame 1000 and feeds one input. It
    // checks whether the screen took the input, where the player is, its pause and speed, and that
    // the state equals the plain run's at that frame.
    for (const Case& c : cases) {
        ScriptKit window(5);
        ReplayPlayer player(window, game().scenario, no_time);
        ReplayScreen screen(player, "", [] { return false; });
        player.seek(1000);
        EXPECT_EQ(screen.note(c.input), c.taken) << c.name;
        EXPECT_EQ(player.frame(), c.frame) << c.name;
        EXPECT_EQ(player.paused(), c.paused) << c.name;
        EXPECT_EQ(player.speed(), c.speed) << c.name;
        EXPECT_EQ(state_of(player.frame(), player.record()), game().states.at(player.frame()))
            << c.name;
    }
}

// While the callback reports covered, the screen takes no key or tap and draws only a bottom box
// with one picture; uncovered, it draws its full set.
TEST(ReplayScreen, UnderTheSettingsScreenItTakesNothingAndSaysWhoseSettingsTheyAre) {
    ScriptKit window(5);
    ReplayPlayer player(window, game().scenario, no_time);
    bool covered = false;
    ReplayScreen screen(player, "2026-12-18 04:40 UTC", [&] { return covered; });
    player.seek(1000);
    KeptSurface open, under;
    screen.draw(open);
    // covered is captured by reference, so flipping it changes what the screen sees without
    // rebuilding the screen.
    covered = true;
    // A key and a tap at the bar's height are both refused, and the player keeps its frame and
    // speed.
    EXPECT_FALSE(screen.note(key(key_position::kDown)));
    EXPECT_FALSE(screen.note(OverlayTap{100, 470}));
    EXPECT_EQ(player.frame(), 1000);
    EXPECT_EQ(player.speed(), ReplaySpeed::Normal);
    screen.draw(under);
    // The strip's sixth row, "your settings, not the replay's", over a box along the bottom.
    EXPECT_EQ(under.drawn, (std::vector<std::string>{"box 0,456 640,480", "picture 6 4,456"}));
    EXPECT_GT(open.drawn.size(), 20u) << "the screen's top, buttons and bar";
}

}  // namespace
