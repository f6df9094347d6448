/*
 * Draws the settings screen from a SettingsMenu, and maps screen points back to its items and to
 * the Defaults question's answers. Words are pictures from two strips, loaded on the first draw
 * into handle arrays indexed by SettingsWord and QuestionWord; text is drawn only for numbers,
 * percents and key names. draw lays down the panel, the title, the cursor bar, each item's word
 * and value, and the note row, then the question box last so that it lies over the items. The hit
 * tests share the layout numbers with the drawing, so a tap lands on what is drawn there.
 */
#include "screens/settings_drawing.h"

namespace {

constexpr const char* kWordsPicture = "画像/設定.png";
// Each word is a 320 by 24 row of its strip.
constexpr int kWordWidth = 320, kWordHeight = 24;
constexpr const char* kQuestionPicture = "画像/質問.png";
// The question's rows are wider, at the same height.
constexpr int kQuestionWidth = 400;

// The question before "Defaults": a box over the middle of the items, its words centred, Yes
// on the left and No on the right, each a box of its own to tap.
constexpr int kAskLeft = 100, kAskTop = 180, kAskRight = 540, kAskBottom = 290;
constexpr int kAskWordsY = 198;
// Each answer box is 140 wide and 30 tall, starting at y 240.
constexpr int kAnswerTop = 240, kAnswerBottom = 270, kAnswerWidth = 140;
constexpr int kYesLeft = 160, kNoLeft = 340;

// The panel over the kept frame, which shows round its edges.
constexpr int kPanelLeft = 56, kPanelTop = 6, kPanelRight = 584, kPanelBottom = 474;
constexpr int kTitleY = 10;
constexpr int kItemTop = 40, kItemPitch = 23;
constexpr int kWordX = 84, kValueX = 330, kValueRight = 572;
constexpr int kNoteY = 434, kNoteActionX = 340;
constexpr int kCursorLeft = 68, kCursorRight = 572;

const KitColor kPanel = kit_color(10, 16, 48);
const KitColor kRim = kit_color(176, 208, 246);
const KitColor kCursor = kit_color(46, 72, 150);
const KitColor kBar = kit_color(120, 170, 240);

// A volume as a bar, full at 100, with its number after it.
constexpr int kBarWidth = 100, kBarTop = 8, kBarHeight = 8, kBarGap = 10, kFullVolume = 100;

// Item 3, for one, is at 40 + 3 * 23 = 109.
int item_y(int item) { return kItemTop + item * kItemPitch; }

// The language words stand in LanguageChoice's order.
static_assert(static_cast<int>(SettingsWord::English) - static_cast<int>(SettingsWord::Automatic) ==
              static_cast<int>(LanguageChoice::English));

// The word of the row `offset` rows below `first`.
SettingsWord word_after(SettingsWord first, int offset) {
    // This relies on the words' enum order: the word of item k is FirstItem plus k.
    return static_cast<SettingsWord>(static_cast<int>(first) + offset);
}

std::string percent(int value) { return std::to_string(value) + "%"; }

// An action's keys as the keyboard's layout labels them, then its pad buttons after a slash.
std::string bindings(const OverlaySurface& surface, const PlayerSettings& settings, int action) {
    // The first name goes in bare, and each one after it follows ", ".
    const auto joined = [](const std::vector<std::string>& names, auto shown) {
        std::string text;
        for (const std::string& name : names) text += (text.empty() ? "" : ", ") + shown(name);
        return text;
    };
    // Keys are kept as place names, and the surface turns each into its label on the keyboard's
    // layout.
    std::string text = joined(settings.keys[static_cast<size_t>(action)],
                              [&](const std::string& place) { return surface.key_label(place); });
    const auto& buttons = settings.pad_buttons[static_cast<size_t>(action)];
    // The slash appears only when the action has pad buttons.
    if (!buttons.empty())
        text += " / " + joined(buttons, [](const std::string& name) { return name; });
    return text;
}

}  // namespace

std::optional<bool> settings_answer_at(int x, int y) {
    if (y < kAnswerTop || y >= kAnswerBottom) return std::nullopt;
    // Yes takes x 160 to 299 and No takes 340 to 479; a point between them answers nothing.
    if (x >= kYesLeft && x < kYesLeft + kAnswerWidth) return true;
    if (x >= kNoLeft && x < kNoLeft + kAnswerWidth) return false;
    return std::nullopt;
}

int settings_item_at(int x, int y) {
    // The check on kItemTop is needed because division truncates toward zero: y 30 would give (30
    // - 40) / 23 = 0, which is item 0.
    if (x < kCursorLeft || x >= kCursorRight || y < kItemTop) return -1;
    // y 109 gives 69 / 23 = 3, which is item 3; a point below the last item gives -1.
    const int item = (y - kItemTop) / kItemPitch;
    return item < kMenuItemCount ? item : -1;
}

bool settings_right_half(int x) { return x >= kOverlayWidth / 2; }

void SettingsDrawing::word(OverlaySurface& surface, SettingsWord word, int x, int y) const {
    surface.draw_picture(words_[static_cast<size_t>(word)], x, y);
}

void SettingsDrawing::value(OverlaySurface& surface, const SettingsMenu& menu, int item,
                            int y) const {
    const PlayerSettings& s = menu.settings();
    const auto text = [&](const std::string& text, int x) {
        surface.draw_text(text, x, y, kValueRight);
    };
    const auto volume = [&](int level) {
        // The bar runs from 8 to 16 below the row's top.
        const int top = y + kBarTop, bottom = top + kBarHeight;
        surface.draw_box(kValueX, top, kValueX + kBarWidth, bottom, kRim, false);
        // The fill is level pixels wide, since the bar is 100 wide: level 50 fills 50.
        surface.draw_box(kValueX, top, kValueX + level * kBarWidth / kFullVolume, bottom, kBar,
                         true);
        // The number stands 10 past the bar's end, at x 440.
        text(std::to_string(level), kValueX + kBarWidth + kBarGap);
    };
    const auto on_off = [&](bool on) {
        word(surface, on ? SettingsWord::On : SettingsWord::Off, kValueX, y);
    };
    // Items below MusicVolume are actions, and they fall to the default case.
    switch (static_cast<MenuItem>(item)) {
        case MenuItem::MusicVolume: volume(s.music_volume); break;
        case MenuItem::EffectsVolume: volume(s.effects_volume); break;
        case MenuItem::VoiceVolume: volume(s.voice_volume); break;
        case MenuItem::Mute: on_off(s.mute); break;
        case MenuItem::Fullscreen: on_off(s.fullscreen); break;
        case MenuItem::Speed: text(percent(s.speed), kValueX); break;
        case MenuItem::Language:
            // The static_assert above keeps LanguageChoice's value a valid offset from Automatic.
            word(surface, word_after(SettingsWord::Automatic, static_cast<int>(s.language)),
                 kValueX, y);
            break;
        // Defaults and Back have no value to show.
        case MenuItem::Defaults:
        case MenuItem::Back: break;
        default:
            // An action whose new key is awaited shows dots where its keys were.
            text(menu.binding() && static_cast<int>(*menu.binding()) == item
                     ? std::string("...")
                     : bindings(surface, s, item),
                 kValueX);
            break;
    }
}

void SettingsDrawing::question(OverlaySurface& surface, bool yes) const {
    // The box is filled first, then outlined.
    surface.draw_box(kAskLeft, kAskTop, kAskRight, kAskBottom, kPanel, true);
    surface.draw_box(kAskLeft, kAskTop, kAskRight, kAskBottom, kRim, false);
    // Each picture is centred on `centre`: its left is centre minus 200.
    const auto row = [&](QuestionWord word, int centre, int y) {
        surface.draw_picture(question_words_[static_cast<size_t>(word)],
                             centre - kQuestionWidth / 2, y);
    };
    row(QuestionWord::Question, kOverlayWidth / 2, kAskWordsY);
    for (const int left : {kYesLeft, kNoLeft}) {
        // A box is chosen when it is Yes and `yes` holds, or when it is No and `yes` does not.
        const bool chosen = (left == kYesLeft) == yes;
        surface.draw_box(left, kAnswerTop, left + kAnswerWidth, kAnswerBottom,
                         chosen ? kCursor : kPanel, true);
        surface.draw_box(left, kAnswerTop, left + kAnswerWidth, kAnswerBottom, kRim, false);
        // The words are centred in the box's height: 240 + (30 - 24) / 2 = 243.
        row(left == kYesLeft ? QuestionWord::Yes : QuestionWord::No, left + kAnswerWidth / 2,
            kAnswerTop + (kAnswerBottom - kAnswerTop - kWordHeight) / 2);
    }
}

void SettingsDrawing::draw(OverlaySurface& surface, const SettingsMenu& menu) {
    // The strips are loaded only once, on the first surface drawn to.
    if (!loaded_) {
        surface.load_strip(kWordsPicture, kSettingsWordCount, 1, kSettingsWordCount, kWordWidth,
                           kWordHeight, words_.data());
        surface.load_strip(kQuestionPicture, kQuestionWordCount, 1, kQuestionWordCount,
                           kQuestionWidth, kWordHeight, question_words_.data());
        loaded_ = true;
    }
    surface.draw_box(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kPanel, true);
    surface.draw_box(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kRim, false);
    word(surface, SettingsWord::Title, kWordX, kTitleY);
    const int cursor_y = item_y(menu.cursor());
    // The cursor bar is one pixel shorter than a row.
    surface.draw_box(kCursorLeft, cursor_y, kCursorRight, cursor_y + kItemPitch - 1, kCursor,
                     true);
    for (int item = 0; item < kMenuItemCount; ++item) {
        const int y = item_y(item);
        word(surface, word_after(SettingsWord::FirstItem, item), kWordX, y);
        value(surface, menu, item, y);
    }
    // A refusal takes the note row before "press a key", naming the action that holds the key.
    if (menu.refused_by()) {
        word(surface, SettingsWord::UsedBy, kWordX, kNoteY);
        word(surface, word_after(SettingsWord::FirstItem, static_cast<int>(*menu.refused_by())),
             kNoteActionX, kNoteY);
    } else if (menu.binding()) {
        word(surface, SettingsWord::PressAKey, kWordX, kNoteY);
    }
    // The question is drawn last, so that it covers the items beneath it.
    if (menu.asking_yes()) question(surface, *menu.asking_yes());
}
