/*
 * Puts replay controls over a game being replayed. Keys, pad buttons and taps are mapped to
 * Controls, and act carries each one out on the ReplayPlayer. draw shows a top line with the date,
 * score, level and either the speed or the paused word. Below it come the button row, the clock
 * and a bar filled as far as the replay has played. While covered_ reports true, no input is taken
 * and only one line of words is drawn.
 */
#include "screens/replay_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr const char* kWordsPicture = "画像/再生.png";
// These are the rows of 画像/再生.png in order, and kWordCount is the number of rows load_strip is
// asked for.
enum Word { kReplay, kScore, kLevel, kPaused, kHelp, kYourSettings, kWordCount };
constexpr int kRowWidth = 640, kRowHeight = 24;

enum class Control { Pause, Back, Forward, Faster, Slower, PieceBack, PieceForward, Step, Restart,
                     End, Leave };

void act(Control c, ReplayPlayer& p) {
    const auto speed_by = [&](int change) {
        // Speed moves one step along ReplaySpeed's order and stops at either end: Slower at index
        // 0 stays at 0, and Faster at kReplaySpeeds − 1 stays there.
        const int index = std::clamp(static_cast<int>(p.speed()) + change, 0, kReplaySpeeds - 1);
        p.set_speed(static_cast<ReplaySpeed>(index));
    };
    switch (c) {
        case Control::Pause: p.toggle_pause(); break;
        case Control::Back: p.jump(-kJumpFrames); break;
        case Control::Forward: p.jump(kJumpFrames); break;
        case Control::Faster: speed_by(1); break;
        case Control::Slower: speed_by(-1); break;
        case Control::PieceBack: p.previous_piece(); break;
        case Control::PieceForward: p.next_piece(); break;
        case Control::Step: p.step(); break;
        case Control::Restart: p.restart(); break;
        // End seeks straight to last_frame().
        case Control::End: p.seek(p.last_frame()); break;
        case Control::Leave: p.leave(); break;
    }
}

// What a held key repeats: the moves through the game, not the switches.
bool repeats(Control c) {
    // Switches such as pause, speed, restart, end and leave act once per press, while these moves
    // also act on every repeat of a held key.
    return c == Control::Back || c == Control::Forward || c == Control::Step ||
           c == Control::PieceBack || c == Control::PieceForward;
}

// Binds one input code to its Control; several codes can share one control.
struct Bound {
    int from;  // a key position or a pad button
    Control control;
};

// Key positions (SDL scancodes).
constexpr Bound kKeys[] = {
    {key_position::kSpace, Control::Pause},   {key_position::kReturn, Control::Pause},
    {key_position::kKeypadEnter, Control::Pause}, {key_position::kLeft, Control::Back},
    {key_position::kRight, Control::Forward}, {key_position::kUp, Control::Faster},
    {key_position::kDown, Control::Slower},   {47, Control::PieceBack},      // [
    {75, Control::PieceBack},                 {48, Control::PieceForward},   // PgUp, ]
    {78, Control::PieceForward},              {55, Control::Step},           // PgDn, .
    {17, Control::Step},                      {74, Control::Restart},        // N, Home
    {21, Control::Restart},                   {77, Control::End},            // R, End
    {20, Control::Leave},                     {42, Control::Leave},          // Q, Backspace
};
// The number keys 1 .. 7: the speeds in order.
constexpr int kKeyOne = 30;

// note_button acts on each event from this table, with no repeat test.
constexpr Bound kButtons[] = {
    {pad_button::kA, Control::Pause},       {pad_button::kStart, Control::Pause},
    {pad_button::kLeft, Control::Back},     {pad_button::kRight, Control::Forward},
    {pad_button::kUp, Control::Faster},     {pad_button::kDown, Control::Slower},
    {9, Control::PieceBack},                {10, Control::PieceForward},  // LB, RB
    {2, Control::Step},                     {3, Control::Restart},        // X, Y
    {pad_button::kB, Control::Leave},
};

// The bottom row, left to right, as the glyphs draw it (they have no bar: "II" is pause).
struct Button {
    const char* label;
    Control control;
};
// A button's index here is its place along the row, so a tap at x lands on kRow[x / kButtonWidth].
constexpr Button kRow[] = {
    {"[<", Control::Restart},  {"<P", Control::PieceBack},  {"<<", Control::Back},
    {"II", Control::Pause},    {">1", Control::Step},       {">>", Control::Forward},
    {"P>", Control::PieceForward}, {">]", Control::End},    {"-", Control::Slower},
    {"+", Control::Faster},    {"X", Control::Leave},
};
constexpr int kRowButtons = static_cast<int>(std::size(kRow));

// Indexed by ReplaySpeed's value, and shown in place of the paused word while playing.
constexpr const char* kSpeedNames[kReplaySpeeds] = {"1/4X", "1/2X", "1X", "2X", "4X", "8X", "MAX"};

const KitColor kPanel = 0x101018;
const KitColor kFrame = 0x8090B0;
const KitColor kPlayed = 0xF0C050;

std::string clock_text(int frames) {
    // The clock runs at 60 frames a second in m:ss: 7 500 frames is 125 seconds, shown "2:05".
    const int seconds = frames / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

// covered_ may be empty, and then the screen is never treated as covered.
ReplayScreen::ReplayScreen(ReplayPlayer& player, std::string date, std::function<bool()> covered)
    : player_(player), date_(std::move(date)), covered_(std::move(covered)) {}

bool ReplayScreen::note(const OverlayInput& input) {
    // While covered, every input passes on untouched and no control acts.
    if (covered_ && covered_()) return false;
    if (const auto* key = std::get_if<OverlayKey>(&input)) return note_key(*key);
    if (const auto* button = std::get_if<OverlayButton>(&input)) return note_button(*button);
    // Any input that is neither a key nor a button is handled as a tap.
    return note_tap(std::get<OverlayTap>(input));
}

bool ReplayScreen::note_key(const OverlayKey& key) {
    // The number keys pick a speed directly: kKeyOne is index 0, the next key index 1, and so on.
    // A repeat is still taken but changes nothing.
    if (key.position >= kKeyOne && key.position < kKeyOne + kReplaySpeeds) {
        if (!key.repeat) player_.set_speed(static_cast<ReplaySpeed>(key.position - kKeyOne));
        return true;
    }
    for (const Bound& b : kKeys) {
        if (b.from != key.position) continue;
        // A bound key is taken even when its repeat is ignored, so it never reaches the game.
        if (!key.repeat || repeats(b.control)) act(b.control, player_);
        return true;
    }
    return false;
}

bool ReplayScreen::note_button(const OverlayButton& button) {
    for (const Bound& b : kButtons) {
        if (b.from != button.button) continue;
        act(b.control, player_);
        return true;
    }
    return false;
}

bool ReplayScreen::note_tap(const OverlayTap& tap) {
    // A tap on the bar seeks in proportion: x from kBarLeft to kBarRight − 1 maps to frames 0 to
    // last_frame(), so the bar's last pixel gives exactly last_frame(). The offset is long long so
    // its product with last_frame() cannot overflow.
    if (tap.y >= kBarTop && tap.x >= kBarLeft && tap.x < kBarRight) {
        const long long along = tap.x - kBarLeft;
        player_.seek(static_cast<int>(along * player_.last_frame() / (kBarRight - kBarLeft - 1)));
        return true;
    }
    // A tap in the band above the bar picks the button in its column. Taps to the right of the
    // last button, where the clock is, do nothing.
    if (tap.y >= kButtonsTop && tap.y < kBarTop && tap.x < kRowButtons * kButtonWidth) {
        act(kRow[tap.x / kButtonWidth].control, player_);
        return true;
    }
    return false;  // the game's picture: no control there
}

void ReplayScreen::draw(OverlaySurface& surface) {
    if (!loaded_) {
        surface.load_strip(kWordsPicture, kWordCount, 1, kWordCount, kRowWidth, kRowHeight, words_);
        loaded_ = true;
    }
    // While covered, only a bottom line with the kYourSettings row is drawn, and the rest of the
    // screen is left alone.
    if (covered_ && covered_()) {
        surface.draw_box(0, kOverlayHeight - kRowHeight, kOverlayWidth, kOverlayHeight, kPanel, true);
        surface.draw_picture(words_[kYourSettings], 4, kOverlayHeight - kRowHeight);
        return;
    }
    const GameRecord& g = player_.record();
    // The top: what is shown, when it was played, how it stands.
    surface.draw_box(0, 0, kOverlayWidth, kRowHeight, kPanel, true);
    surface.draw_picture(words_[kReplay], 4, 0);
    surface.draw_text(date_, 92, 0, 290);
    surface.draw_picture(words_[kScore], 300, 0);
    surface.draw_text(std::to_string(g.score), 352, 0, 440);
    surface.draw_picture(words_[kLevel], 446, 0);
    surface.draw_text(std::to_string(g.level), 502, 0, 530);
    if (player_.paused())
        surface.draw_picture(words_[kPaused], 540, 0);
    else
        surface.draw_text(kSpeedNames[static_cast<int>(player_.speed())], 560, 0, kOverlayWidth);

    // The bottom: the keys' help while paused, the buttons, the time, the bar.
    if (player_.paused()) {
        // While paused, a line of key help sits just above the button row.
        surface.draw_box(0, kButtonsTop - kRowHeight, kOverlayWidth, kButtonsTop, kPanel, true);
        surface.draw_picture(words_[kHelp], 4, kButtonsTop - kRowHeight);
    }
    surface.draw_box(0, kButtonsTop, kOverlayWidth, kOverlayHeight, kPanel, true);
    for (int i = 0; i < kRowButtons; ++i) {
        const int left = i * kButtonWidth;
        surface.draw_box(left + 1, kButtonsTop + 1, left + kButtonWidth - 1, kBarTop - 1, kFrame, false);
        // Paused, the pause button continues.
        const std::string label =
            kRow[i].control == Control::Pause && player_.paused() ? ">" : kRow[i].label;
        const int width = static_cast<int>(label.size()) * OverlaySurface::kGlyphWidth;
        // The label is centred in its button by its glyph count times kGlyphWidth.
        surface.draw_text(label, left + (kButtonWidth - width) / 2, kButtonsTop + 1,
                          left + kButtonWidth);
    }
    // Shows time played over total length, for example "1:02/4:10".
    const std::string time = clock_text(player_.frame()) + "/" + clock_text(player_.last_frame());
    surface.draw_text(time, kRowButtons * kButtonWidth + 6, kButtonsTop + 1, kOverlayWidth);
    const int bottom = kOverlayHeight - 6;
    surface.draw_box(kBarLeft, kBarTop + 2, kBarRight, bottom, kFrame, false);
    // Dividing by at least 1 means a replay with no frames draws an empty bar instead of dividing
    // by zero.
    const int last = std::max(player_.last_frame(), 1);
    // The fill covers the bar's inside, kBarRight − kBarLeft − 2 pixels, in proportion to frame
    // over last, with a 64-bit product. At the last frame it reaches kBarRight − 1, the inside's
    // right edge.
    const int played = kBarLeft + 1 + static_cast<int>(static_cast<long long>(player_.frame()) *
                                                       (kBarRight - kBarLeft - 2) / last);
    surface.draw_box(kBarLeft + 1, kBarTop + 3, played, bottom - 1, kPlayed, true);
}
