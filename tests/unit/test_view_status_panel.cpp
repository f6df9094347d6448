/*
 * Checks what draw_status_panel sends to the scripted kit, in draw order: one level digit, five
 * score digits and three line digits first, then either the next-piece preview or the secret
 * picture, then the event banner, and last the game-over picture. Each test sets a few fields of
 * the record, draws once and compares the logged image calls against expected positions, scales
 * and transparency.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "view/status_panel.h"
#include "view_test_support.h"

namespace {

// Starts each round in the Falling state so that no game-over picture is drawn unless a test asks
// for one. reset_module_tables runs on both sides of a test so NextPiece settings do not leak
// between tests.
class StatusPanelTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        reset_module_tables();
        g.round_state = RoundState::Falling;
    }
    void TearDown() override {
        reset_module_tables();
        RecordingTest::TearDown();
    }
    Drawn level_digit(int d) { return {g.pictures.digit[d], 480, 100, 1.0, 0, 1}; }
    Drawn score_digit(int d, double x) { return {g.pictures.digit[d], x, 140, 0.8, 0, 1}; }
    Drawn lines_digit(int d, double x) { return {g.pictures.digit[d], x, 180, 0.8, 0, 1}; }
    // Banners are the only pictures expected with transparency 0, so they are drawn opaque.
    Drawn banner(int event) { return {g.pictures.banner[event], 440, 250, 1.0, 0, 0}; }
    Drawn preview(int code, double x, double y) { return {g.pictures.cell[code], x, y, 0.5, 0, 1}; }
};

// ---- Level, score and lines ----

struct CountCase {
    int level;
    int score;
    int lines;
    int score_digits[5];
    int lines_digits[3];
};

// Only the low five score digits and low three line digits are shown, with zero padding, so 123456
// gives 2 3 4 5 6, 1234 gives 2 3 4, and 100000 and 1000 wrap to all zeros.
const CountCase kCountCases[] = {
    {1, 0, 0, {0, 0, 0, 0, 0}, {0, 0, 0}},
    {3, 7, 5, {0, 0, 0, 0, 7}, {0, 0, 5}},
    {9, 123456, 1234, {2, 3, 4, 5, 6}, {2, 3, 4}},
    {0, 99999, 999, {9, 9, 9, 9, 9}, {9, 9, 9}},
    {5, 100000, 1000, {0, 0, 0, 0, 0}, {0, 0, 0}},
    {7, 40812, 307, {4, 0, 8, 1, 2}, {3, 0, 7}},
};

class StatusPanelCounts : public StatusPanelTest,
                          public ::testing::WithParamInterface<CountCase> {};

TEST_P(StatusPanelCounts, LevelThenFiveScoreDigitsThenThreeLineDigits) {
    const CountCase& c = GetParam();
    g.level = c.level;
    g.score = c.score;
    g.lines = c.lines;
    draw_status_panel(g);

    const std::vector<Drawn> drawn = drawn_images(kit);
    // At least nine, not exactly nine, because the preview and banner follow the counts.
    ASSERT_GE(drawn.size(), 9u);
    // Score digits step 30 from x 460 to 580, and line digits reuse the last three of those
    // columns, 520 to 580.
    const std::vector<Drawn> expected{
        level_digit(c.level),
        score_digit(c.score_digits[0], 460), score_digit(c.score_digits[1], 490),
        score_digit(c.score_digits[2], 520), score_digit(c.score_digits[3], 550),
        score_digit(c.score_digits[4], 580),
        lines_digit(c.lines_digits[0], 520), lines_digit(c.lines_digits[1], 550),
        lines_digit(c.lines_digits[2], 580)};
    EXPECT_EQ(std::vector<Drawn>(drawn.begin(), drawn.begin() + 9), expected);
}

INSTANTIATE_TEST_SUITE_P(Values, StatusPanelCounts, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) {
                             // Each case has a distinct score and lines pair, so the generated
                             // names stay unique.
                             return "score" + std::to_string(info.param.score) + "_lines" +
                                    std::to_string(info.param.lines);
                         });

class StatusPanelLevelOutOfRange : public StatusPanelTest,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(StatusPanelLevelOutOfRange, DrawsNoLevelDigitButTheRestOfThePanel) {
    g.level = GetParam();
    draw_status_panel(g);

    const std::vector<Drawn> drawn = drawn_images(kit);
    ASSERT_FALSE(drawn.empty());
    // With the level row skipped, the leading score digit becomes the first image.
    EXPECT_EQ(drawn.front(), score_digit(0, 460));
    // y 100 is the level row, so nothing may be drawn there.
    for (const Drawn& d : drawn) EXPECT_NE(d.y, 100) << d;
}

INSTANTIATE_TEST_SUITE_P(Levels, StatusPanelLevelOutOfRange, ::testing::Values(-1, 10, 1000));

TEST_F(StatusPanelTest, NegativeCountsNeverReachOutsideTheDigitStrip) {
    g.score = -123;
    g.lines = -45;
    draw_status_panel(g);

    // Only the score and lines rows are checked. Digit handles are handed out one after another,
    // so staying between digit[0] and digit[9] means every glyph is a real digit picture.
    for (const KitCall& c : images_of(kit)) {
        if (c.y != 140 && c.y != 180) continue;
        EXPECT_GE(c.handle, g.pictures.digit[0]);
        EXPECT_LE(c.handle, g.pictures.digit[9]);
    }
}

// ---- Next piece or secret picture ----

TEST_F(StatusPanelTest, PreviewDrawsUsedTemplateSlotsInOrderAfterTheCounts) {
    // Level 7 is below the secret threshold, so the preview is drawn. Slots map to x = 440 + 20 *
    // column and y = 370 + 20 * row, so (2, 1) lands at (480, 390) and (-1, -1) at (420, 350). The
    // Empty slot is skipped, leaving four cells.
    g.level = 7;
    NextPiece[0] = {CellCode::Blue, 0, 0};
    NextPiece[1] = {CellCode::Blue, 0, 1};
    NextPiece[2] = {CellCode::Empty, 3, 3};
    NextPiece[3] = {CellCode::Snowball, 2, 1};
    NextPiece[4] = {CellCode::Red, -1, -1};
    draw_status_panel(g);

    const std::vector<Drawn> drawn = drawn_images(kit);
    ASSERT_EQ(drawn.size(), 9u + 4u + 1u);
    EXPECT_EQ(std::vector<Drawn>(drawn.begin() + 9, drawn.begin() + 13),
              (std::vector<Drawn>{preview(CellCode::Blue, 440, 370),
                                  preview(CellCode::Blue, 440, 390),
                                  preview(CellCode::Snowball, 480, 390),
                                  preview(CellCode::Red, 420, 350)}));
    EXPECT_EQ(drawn.back(), banner(EventId::Nothing));
}

TEST_F(StatusPanelTest, PreviewSkipsCodesWithoutPicture) {
    // CellCode::Count and -3 have no cell picture, so neither slot draws, leaving only the counts
    // and the banner.
    NextPiece[0] = {CellCode::Count, 0, 0};
    NextPiece[1] = {-3, 1, 0};
    draw_status_panel(g);

    EXPECT_EQ(drawn_images(kit).size(), 9u + 1u);
}

class StatusPanelSecret : public StatusPanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatusPanelSecret, FromLevelEightTheSecretPictureReplacesThePreview) {
    g.level = GetParam();
    NextPiece[0] = {CellCode::Yellow, 0, 0};
    NextPiece[1] = {CellCode::Yellow, 1, 0};
    draw_status_panel(g);

    const std::vector<Drawn> drawn = drawn_images(kit);
    ASSERT_EQ(drawn.size(), 9u + 1u + 1u);
    // Two filled slots still yield a single image, the secret picture at (480, 380).
    EXPECT_EQ(drawn[9], (Drawn{g.pictures.secret, 480, 380, 1.0, 0, 1}));
    EXPECT_EQ(drawn[10], banner(EventId::Nothing));
}

INSTANTIATE_TEST_SUITE_P(Levels, StatusPanelSecret, ::testing::Values(8, 9));

// ---- Event banner and game-over picture ----

class StatusPanelBanner : public StatusPanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatusPanelBanner, EachEventShowsItsOwnOpaqueBannerLast) {
    g.event = GetParam();
    draw_status_panel(g);

    const std::vector<Drawn> drawn = drawn_images(kit);
    ASSERT_EQ(drawn.size(), 9u + 1u);
    EXPECT_EQ(drawn.back(), banner(g.event));
}

// Every listed event shows just one banner at (440, 250) after the counts.
INSTANTIATE_TEST_SUITE_P(Events, StatusPanelBanner,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16,
                                           17, 18, 19));

TEST_F(StatusPanelTest, FakeErrorDrawsItsPanelThenTheLargePictureInsteadOfABanner) {
    g.event = EventId::FakeError;
    draw_status_panel(g);

    const std::vector<Drawn> drawn = drawn_images(kit);
    ASSERT_EQ(drawn.size(), 9u + 2u);
    // This event's banner moves to x 580 and is followed by the large picture at (260, 240).
    EXPECT_EQ(drawn[9], (Drawn{g.pictures.banner[EventId::FakeError], 580, 250, 1.0, 0, 0}));
    EXPECT_EQ(drawn[10], (Drawn{g.pictures.fake_error_screen, 260, 240, 1.0, 0, 0}));
}

class StatusPanelNoEvent : public StatusPanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatusPanelNoEvent, AnEventOutsideTheTableDrawsNoBanner) {
    g.event = GetParam();
    draw_status_panel(g);

    // Out-of-table events draw only the nine count digits.
    EXPECT_EQ(drawn_images(kit).size(), 9u);
}

INSTANTIATE_TEST_SUITE_P(Events, StatusPanelNoEvent, ::testing::Values(-1, 20, 99));

TEST_F(StatusPanelTest, GameOverPictureComesLastOverTheStillActiveBanner) {
    g.event = EventId::FakeError;
    g.round_state = RoundState::GameOver;
    draw_status_panel(g);

    const std::vector<Drawn> drawn = drawn_images(kit);
    ASSERT_EQ(drawn.size(), 9u + 2u + 1u);
    EXPECT_EQ(drawn[10].handle, g.pictures.fake_error_screen);
    // The game-over picture at (320, 240) is drawn last and with transparency 1, on top of the
    // banner and large picture.
    EXPECT_EQ(drawn[11], (Drawn{g.pictures.game_over, 320, 240, 1.0, 0, 1}));
}

class StatusPanelNoGameOver : public StatusPanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(StatusPanelNoGameOver, OtherRoundStatesDrawNoGameOverPicture) {
    g.round_state = GetParam();
    draw_status_panel(g);

    // Handles are distinct, so comparing handles alone is enough to rule out the game-over
    // picture.
    for (const Drawn& d : drawn_images(kit)) EXPECT_NE(d.handle, g.pictures.game_over);
}

INSTANTIATE_TEST_SUITE_P(States, StatusPanelNoGameOver,
                         ::testing::Values(RoundState::Start, RoundState::Falling,
                                           RoundState::Landed, RoundState::Clearing,
                                           RoundState::Roulette));

}  // namespace
