// The settings screen as pictures, over the frame the game last drew: a panel, a row per item
// with its word and its value, the cursor, and the notes of a binding. It draws with a painter
// of its own, so the game's picture handles and the frame it keeps stay as they were.
#pragma once

#include <SDL.h>

#include <array>
#include <string>
#include <vector>

#include "kit/media/picture_language.h"
#include "kit/sdl/glyph_text.h"
#include "kit/sdl/painter.h"
#include "kit/sdl/settings_menu.h"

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

// The item under a point of the screen (640 x 480), or -1 for none.
int settings_item_at(int x, int y);
// Whether a point is on the right half of the items, where a tap raises a value.
bool settings_right_half(int x);

class SettingsDrawing {
public:
    SettingsDrawing(SDL_Renderer* renderer, const std::string& base_dir, PictureLanguage language);

    // Draws again the frame that `under` keeps, and the screen over it.
    void draw(Painter& under, const SettingsMenu& menu);
    // After the renderer's reset, as Painter::textures_lost.
    void textures_lost(bool every_texture) { painter_.textures_lost(every_texture); }
    void set_language(PictureLanguage language) { painter_.set_language(language); }

private:
    void word(SettingsWord word, int x, int y);
    // Small letters as capitals, characters of neither glyph strip as '?' (glyph_text.h).
    void text(const std::string& text, int x, int y, int max_width);
    void value(const SettingsMenu& menu, int item, int y);

    Painter painter_;
    std::array<int, kSettingsWordCount> words_{};
    std::array<int, kAsciiGlyphCount> glyphs_{};
    std::vector<int> extra_glyphs_;
};
