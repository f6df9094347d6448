/*
 * Tests gag_step, which advances the gag counter from N's held count and draws the three gag
 * pictures. The counter is 0 when idle, runs from 2 to 119 for the first showing, rests at 1000
 * when parked and runs from 1002 to 1119 for the second, then returns to 0. A press while idle or
 * parked draws a variant with kit_random(5) and plays one voice. The fixture resets the module
 * tables, puts the game in a falling round and gives the voices known handles, so the recorded
 * PlaySound calls can be matched.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/key_counters.h"
#include "kit/kit.h"
#include "view/gag.h"
#include "view_test_support.h"

namespace {

// Handles given to the two voice cues, so the played sounds can be told apart.
constexpr int kVoice1 = 501;
constexpr int kVoice2 = 502;
constexpr int kNoDraw = -1;

class GagTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        reset_module_tables();
        g.scene = Scene::Playing;
        g.round_state = RoundState::Falling;
        g.sounds.cue_gag_voice_1 = kVoice1;
        g.sounds.cue_gag_voice_2 = kVoice2;
    }
    void TearDown() override {
        reset_module_tables();
        RecordingTest::TearDown();
    }

    // Runs the frame in which the counter shows `shown`, with N up.
    std::vector<Drawn> draw_at(int shown) {
        // Setting the counter one below shown and checking it rose by one pins the frame to the
        // one that reads shown. Nothing sets N's count here, so the reset tables leave it at 0.
        g.gag_counter = shown - 1;
        kit.clear_calls();
        gag_step(g);
        EXPECT_EQ(g.gag_counter, shown);
        return drawn_images(kit);
    }

    std::vector<int> voices_played() {
        std::vector<int> out;
        for (const KitCall& c : calls_of(kit, KitCall::Kind::PlaySound)) {
            // Every voice must play once, never loop.
            EXPECT_EQ(c.mode, kit_play_once);
            out.push_back(c.handle);
        }
        return out;
    }

    Drawn picture(int p, double x, double y, double scale, double angle) {
        return {g.pictures.gag[p], x, y, scale, angle, 1};
    }
};

// ---- The counter, the variant and the voices ----

struct CounterCase {
    const char* name;
    int before;
    int key_n;      // the N counter this frame
    int variant;    // what kit_random(5) gives, or kNoDraw when no draw may happen
    int after;
    int voice;      // the cue played, or 0
};

// A press moves 0 to 2 or 1000 to 1002 in one frame, skipping 1 and 1001, and plays voice 1 or
// voice 2 to match. Counts 1, 10 and 19 start a showing, 5 does not. From 119 the counter parks
// even with N pressed, and presses during a showing change nothing but the usual step.
const CounterCase kCounterCases[] = {
    {"idle_press", 0, 1, 3, 2, kVoice1},
    {"idle_key_up", 0, 0, kNoDraw, 0, 0},
    {"idle_held_between_repeats", 0, 5, kNoDraw, 0, 0},
    {"idle_held_repeat", 0, 19, 4, 2, kVoice1},
    {"parked_press", 1000, 1, 5, 1002, kVoice2},
    {"parked_held_repeat", 1000, 10, 0, 1002, kVoice2},
    {"parked_key_up", 1000, 0, kNoDraw, 1000, 0},
    {"voice_frame_moves_on", 2, 0, kNoDraw, 3, 0},
    {"first_showing_press_ignored", 50, 1, kNoDraw, 51, 0},
    {"second_showing_press_ignored", 1050, 10, kNoDraw, 1051, 0},
    {"first_showing_last_frame", 118, 0, kNoDraw, 119, 0},
    {"first_showing_parks", 119, 0, kNoDraw, 1000, 0},
    {"first_showing_parks_despite_press", 119, 1, kNoDraw, 1000, 0},
    {"second_showing_last_frame", 1118, 0, kNoDraw, 1119, 0},
    {"second_showing_goes_idle", 1119, 0, kNoDraw, 0, 0},
};

class GagCounter : public GagTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(GagCounter, AdvancesDrawsTheVariantAndPlaysTheVoice) {
    const CounterCase& c = GetParam();
    const int old_variant = 1;
    g.gag_counter = c.before;
    g.gag_variant = old_variant;
    KeyCounters[kKeyN] = c.key_n;
    // Only cases that expect a draw queue a result for kit_random(5).
    if (c.variant != kNoDraw) kit.queue_random({5, c.variant, __LINE__});
    gag_step(g);

    EXPECT_EQ(g.gag_counter, c.after);
    const std::vector<KitCall> draws = calls_of(kit, KitCall::Kind::Random);
    if (c.variant == kNoDraw) {
        EXPECT_TRUE(draws.empty());
        EXPECT_EQ(g.gag_variant, old_variant);
    } else {
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].n, 5);
        EXPECT_EQ(g.gag_variant, c.variant);
    }
    EXPECT_EQ(voices_played(), c.voice ? std::vector<int>{c.voice} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, GagCounter, ::testing::ValuesIn(kCounterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GagTest, HoldingNRunsShowingAfterShowing) {
    struct Frame {
        int counter;
        int voice;
    };
    std::vector<Frame> frames;
    std::vector<int> draw_frames;
    // KeyCounters[N] reads f in frame f while N is held from the start.
    for (int f = 1; f <= 260; ++f) {
        KeyCounters[kKeyN] = f;
        kit.clear_calls();
        gag_step(g);
        const std::vector<int> voices = voices_played();
        frames.push_back({g.gag_counter, voices.empty() ? 0 : voices.front()});
        if (!calls_of(kit, KitCall::Kind::Random).empty()) draw_frames.push_back(f);
    }
    auto at = [&](int f) { return frames[f - 1]; };

    EXPECT_EQ(at(1).counter, 2);
    EXPECT_EQ(at(1).voice, kVoice1);
    EXPECT_EQ(at(118).counter, 119);
    EXPECT_EQ(at(119).counter, 1000);
    EXPECT_EQ(at(126).counter, 1000);  // N's counter 126 is no repeat
    EXPECT_EQ(at(127).counter, 1002);  // 127 is
    EXPECT_EQ(at(127).voice, kVoice2);
    EXPECT_EQ(at(244).counter, 1119);
    EXPECT_EQ(at(245).counter, 0);
    EXPECT_EQ(at(252).counter, 0);
    EXPECT_EQ(at(253).counter, 2);
    EXPECT_EQ(at(253).voice, kVoice1);
    // Draws happen only at frames 1, 127 and 253. At 250 = 3·83 + 1 the three-update rule would
    // fire, yet nothing starts there. 253 = 9·28 + 1 does start a showing, so the nine-update rule
    // decides when a held N starts one.
    EXPECT_EQ(draw_frames, (std::vector<int>{1, 127, 253}));
    int voices = 0;
    for (const Frame& fr : frames) voices += fr.voice != 0;
    // One voice per showing started: two first showings and one second.
    EXPECT_EQ(voices, 3);
}

// ---- Drawing ----

TEST_F(GagTest, NothingIsDrawnWhileIdleParkedOrBeforeThePicturesEnter) {
    // Counts 2 to 4 and 1002 to 1004 are early frames in which no picture has entered yet.
    for (int shown : {2, 3, 4, 1002, 1003, 1004}) EXPECT_TRUE(draw_at(shown).empty()) << shown;

    // Idle and parked frames with N released leave the counter where it is and draw nothing.
    g.gag_counter = 0;
    gag_step(g);
    g.gag_counter = 1000;
    gag_step(g);
    EXPECT_TRUE(drawn_images(kit).empty());
}

TEST_F(GagTest, FirstShowingPicturesEnterOneByOneAndTheMiddleOneSwells) {
    // The left picture enters at 5 and the right one at 45, both at full size. The middle one
    // enters at 25 at half size and swells by 1/15 per frame until 35, then holds at 10/15 + 0.5,
    // about 1.17.
    const Drawn nan = picture(0, 120, 250, 1.0, 0);
    const Drawn nen = picture(2, 520, 250, 1.0, 0);
    auto deya = [&](double scale) { return picture(1, 320, 250, scale, 0); };

    EXPECT_EQ(draw_at(5), (std::vector<Drawn>{nan}));
    EXPECT_EQ(draw_at(24), (std::vector<Drawn>{nan}));
    EXPECT_EQ(draw_at(25), (std::vector<Drawn>{nan, deya(0.5)}));
    EXPECT_EQ(draw_at(30), (std::vector<Drawn>{nan, deya(5.0 / 15 + 0.5)}));
    EXPECT_EQ(draw_at(35), (std::vector<Drawn>{nan, deya(10.0 / 15 + 0.5)}));
    EXPECT_EQ(draw_at(44), (std::vector<Drawn>{nan, deya(10.0 / 15 + 0.5)}));
    EXPECT_EQ(draw_at(45), (std::vector<Drawn>{nan, deya(10.0 / 15 + 0.5), nen}));
    EXPECT_EQ(draw_at(119), (std::vector<Drawn>{nan, deya(10.0 / 15 + 0.5), nen}));
}

// Under AutoSpin each picture turns by 1/6 per frame, counted from its own entrance: at 30 the
// left one (in since 5) is at 25/6 and the middle one (in since 25) at 5/6. The middle one also
// swells at 1/30 per frame, reaching the same cap at 45 instead of 35.
TEST_F(GagTest, FirstShowingUnderAutoSpinTurnsEachPictureFromItsEntrance) {
    g.event = EventId::AutoSpin;

    EXPECT_EQ(draw_at(5), (std::vector<Drawn>{picture(0, 120, 250, 1.0, 0)}));
    EXPECT_EQ(draw_at(30), (std::vector<Drawn>{picture(0, 120, 250, 1.0, 25.0 / 6),
                                               picture(1, 320, 250, 5.0 / 30 + 0.5, 5.0 / 6)}));
    EXPECT_EQ(draw_at(45), (std::vector<Drawn>{picture(0, 120, 250, 1.0, 40.0 / 6),
                                               picture(1, 320, 250, 20.0 / 30 + 0.5, 20.0 / 6),
                                               picture(2, 520, 250, 1.0, 0)}));
    EXPECT_EQ(draw_at(119),
              (std::vector<Drawn>{picture(0, 120, 250, 1.0, 114.0 / 6),
                                  picture(1, 320, 250, 20.0 / 30 + 0.5, 94.0 / 6),
                                  picture(2, 520, 250, 1.0, 74.0 / 6)}));
}

struct SecondCase {
    const char* name;
    int variant;
    int event;
    int shown;
    double x[3];
    double y;
    double angle;
};

// Variants 0 to 3 hold all three pictures at rest. Variant 4 lifts the row with y = 15625 -
// 15·shown: 550 at 1005, 250 at 1025, -1160 at 1119. Variant 5 slides in from x 520: the left
// picture 40 per frame from 1005 to 1015, then the middle one 20 per frame until 1025. AutoSpin
// keeps every picture at rest and turns all three by (shown - 1005)/6.
const SecondCase kSecondCases[] = {
    {"still0_first", 0, EventId::Nothing, 1005, {120, 320, 520}, 250, 0},
    {"still1", 1, EventId::Nothing, 1060, {120, 320, 520}, 250, 0},
    {"still2", 2, EventId::Bomb, 1090, {120, 320, 520}, 250, 0},
    {"still3_last", 3, EventId::Nothing, 1119, {120, 320, 520}, 250, 0},
    {"rise_below_window", 4, EventId::Nothing, 1005, {120, 320, 520}, 550, 0},
    {"rise_centre", 4, EventId::Nothing, 1025, {120, 320, 520}, 250, 0},
    {"rise_last", 4, EventId::Nothing, 1119, {120, 320, 520}, -1160, 0},
    {"slide_start", 5, EventId::Nothing, 1005, {520, 520, 520}, 250, 0},
    {"slide_first_halfway", 5, EventId::Nothing, 1010, {320, 520, 520}, 250, 0},
    {"slide_first_home", 5, EventId::Nothing, 1015, {120, 520, 520}, 250, 0},
    {"slide_second_halfway", 5, EventId::Nothing, 1020, {120, 420, 520}, 250, 0},
    {"slide_second_home", 5, EventId::Nothing, 1025, {120, 320, 520}, 250, 0},
    {"slide_last", 5, EventId::Nothing, 1119, {120, 320, 520}, 250, 0},
    {"spin_first", 0, EventId::AutoSpin, 1005, {120, 320, 520}, 250, 0},
    {"spin_overrides_rise", 4, EventId::AutoSpin, 1025, {120, 320, 520}, 250, 20.0 / 6},
    {"spin_overrides_slide", 5, EventId::AutoSpin, 1010, {120, 320, 520}, 250, 5.0 / 6},
    {"spin_last", 2, EventId::AutoSpin, 1119, {120, 320, 520}, 250, 114.0 / 6},
};

class GagSecondShowing : public GagTest, public ::testing::WithParamInterface<SecondCase> {};

TEST_P(GagSecondShowing, AllThreeAtFullSizeMovedByTheVariant) {
    const SecondCase& c = GetParam();
    g.gag_variant = c.variant;
    g.event = c.event;

    EXPECT_EQ(draw_at(c.shown), (std::vector<Drawn>{picture(0, c.x[0], c.y, 1.0, c.angle),
                                                    picture(1, c.x[1], c.y, 1.0, c.angle),
                                                    picture(2, c.x[2], c.y, 1.0, c.angle)}));
}

INSTANTIATE_TEST_SUITE_P(Variants, GagSecondShowing, ::testing::ValuesIn(kSecondCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GagTest, AutoSpinEndingMidShowingSwitchesTheDrawingAtOnce) {
    g.gag_variant = 4;
    g.event = EventId::AutoSpin;
    // With AutoSpin on at 1030, the rise is held off: rest y 250, angle 25/6.
    EXPECT_EQ(draw_at(1030)[0], picture(0, 120, 250, 1.0, 25.0 / 6));
    g.event = EventId::Nothing;
    // The frame after AutoSpin ends already uses the rise: y = 15625 - 15·1031 = 160.
    EXPECT_EQ(draw_at(1031)[0], picture(0, 120, 15625 - 15 * 1031, 1.0, 0));
}

}  // namespace
