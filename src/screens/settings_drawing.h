// The settings screen as pictures, over the frame the game last drew: a panel, a row per item
// with its word and its value, the cursor, and the notes of a binding.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "kit/overlay.h"
#include "screens/settings_menu.h"

// The rows of 画像/設定.png (tools/assetgen/wording.py, SETTINGS_WORDS), in order.
enum class SettingsWord {
    Title,
    FirstItem,
    On = FirstItem + kMenuItemCount,
    Off,
    Automatic,
    Japanese,
    English,
    PressAKey,
    UsedBy,
};
inline constexpr int kSettingsWordCount = static_cast<int>(SettingsWord::UsedBy) + 1;

// The rows of 画像/質問.png (tools/assetgen/wording.py, QUESTION_WORDS), in order.
enum class QuestionWord { Question, Yes, No };
inline constexpr int kQuestionWordCount = static_cast<int>(QuestionWord::No) + 1;

// The answer under a point while "Defaults" asks (true for Yes), or none.
std::optional<bool> settings_answer_at(int x, int y);

// The item under a point of the screen (640 x 480), or -1 for none.
int settings_item_at(int x, int y);
// Whether a point is on the right half of the items, where a tap raises a value.
bool settings_right_half(int x);

class SettingsDrawing {
public:
    // The screen over the frame; its words are loaded on `surface` the first time.
    void draw(OverlaySurface& surface, const SettingsMenu& menu);

private:
    void word(OverlaySurface& surface, SettingsWord word, int x, int y) const;
    void value(OverlaySurface& surface, const SettingsMenu& menu, int item, int y) const;
    void question(OverlaySurface& surface, bool yes) const;

    std::array<int, kSettingsWordCount> words_{};
    std::array<int, kQuestionWordCount> question_words_{};
    bool loaded_ = false;
};
