#include "view/status_panel.h"

#include <span>

#include "kit/kit.h"
#include "view/layout.h"

namespace {

struct Point {
    double x;
    double y;
};

// One digit of a counter: where it stands and which power of ten it shows.
struct DigitPlace {
    double x;
    int divisor;
};

constexpr Point kLevelAt{kLevelX, kLevelY};

// Score and lines show their last five and three digits, leading zeros included.
constexpr DigitPlace kScoreDigits[] = {
    {460, 10000}, {490, 1000}, {520, 100}, {550, 10}, {580, 1}};
constexpr DigitPlace kLinesDigits[] = {{520, 100}, {550, 10}, {580, 1}};
constexpr double kCountScale = 0.8;

// From level 8 the secret picture hides what comes next.
constexpr int kLastPreviewLevel = 7;
constexpr Point kSecretAt{480, 380};
constexpr Point kPreviewOrigin{440, 370};

constexpr Point kBannerAt{440, 250};
// The fake error shows its panel beside the well and a large picture over the board.
constexpr Point kErrorPanelAt{580, 250};
constexpr Point kFakeErrorScreenAt{260, 240};

void draw_picture(int handle, Point at, double scale, int transparent) {
    kit_draw_image(at.x, at.y, scale, 0, handle, transparent, 0);
}

// A value that is no digit (a level out of range, a negative count) shows nothing.
void draw_digit(const GameRecord& g, int digit, Point at, double scale) {
    if (digit < 0 || digit > 9) return;
    draw_picture(g.pictures.digit[digit], at, scale, 1);
}

void draw_digit_row(const GameRecord& g, int value, std::span<const DigitPlace> places,
                    double y) {
    for (const DigitPlace& p : places) draw_digit(g, value / p.divisor % 10, {p.x, y}, kCountScale);
}

void draw_next_piece(const GameRecord& g) {
    if (g.level > kLastPreviewLevel) {
        draw_picture(g.pictures.secret, kSecretAt, 1.0, 1);
        return;
    }
    for (const TemplateSlot& s : NextPiece) {
        if (!has_cell_picture(s.code)) continue;
        draw_picture(g.pictures.cell[s.code],
                     {kPreviewOrigin.x + kCellPitch * s.column_offset,
                      kPreviewOrigin.y + kCellPitch * s.row_offset},
                     kCellScale, 1);
    }
}

// Banners cover their whole rectangle: they are drawn without transparency.
void draw_event_banner(const GameRecord& g) {
    if (g.event < 0 || g.event >= EventId::Count) return;
    if (g.event == EventId::FakeError) {
        draw_picture(g.pictures.banner[EventId::FakeError], kErrorPanelAt, 1.0, 0);
        draw_picture(g.pictures.fake_error_screen, kFakeErrorScreenAt, 1.0, 0);
        return;
    }
    draw_picture(g.pictures.banner[g.event], kBannerAt, 1.0, 0);
}

}  // namespace

void draw_status_panel(const GameRecord& g) {
    draw_digit(g, g.level, kLevelAt, 1.0);
    draw_digit_row(g, g.score, kScoreDigits, kScoreY);
    draw_digit_row(g, g.lines, kLinesDigits, kLinesY);
    draw_next_piece(g);
    draw_event_banner(g);
    if (g.round_state == RoundState::GameOver)
        draw_picture(g.pictures.game_over, {kScreenCentreX, kScreenCentreY}, 1.0, 1);
}
