// Screens over the game: something drawn over the game's finished frame that takes the
// player's presses before the game's key table does (the settings screen, pause, bests, the
// games list, the replay player, notices). No platform type is visible here: a back end feeds
// the presses and gives the surface to draw on (the SDL kit: SdlKit::install_overlay), and the
// screens (src/screens) implement Overlay from a layer above it, installed by the program.
//
// The game never sees an overlay: its calls, their results, its frames and every recording
// are the same with any overlay installed, showing or not. Overlays only decide whether the
// kit holds the game (no frame runs, as for an inactive window) and whether the game's key
// table reads the player's keys.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/glyph_text.h"
#include "kit/kit.h"

// The game's screen, which overlays draw on and taps are given in: 640 x 480, (0, 0) top left.
inline constexpr int kOverlayWidth = 640;
inline constexpr int kOverlayHeight = 480;

// A key pressed: its position on the keyboard, the same key whatever the layout (an SDL
// scancode number, as the settings file keeps a binding under its name, settings/key_names.h),
// and its label on the player's layout now (settings/key_names.h's key_label: the layout's
// key there in capitals, a dead key's accent, the place's name where the layout names none).
struct OverlayKey {
    int position = 0;
    std::string label;
    bool repeat = false;  // sent again while the key is held, not a new press
    std::string place;    // the position's name, as the settings file keeps it; "" for none
};

// The positions overlays act on by themselves (SDL scancode numbers: the SDL kit checks them).
namespace key_position {
inline constexpr int kReturn = 40;
inline constexpr int kEscape = 41;
inline constexpr int kSpace = 44;
inline constexpr int kRight = 79;
inline constexpr int kLeft = 80;
inline constexpr int kDown = 81;
inline constexpr int kUp = 82;
inline constexpr int kKeypadEnter = 88;
}  // namespace key_position

// A gamepad button pressed: the button as a number (SDL's game controller button, the same on
// every pad SDL knows) and SDL's name of it, as the settings file keeps a binding.
struct OverlayButton {
    int button = 0;
    std::string name;
};

// The buttons overlays act on by themselves (SDL game controller button numbers).
namespace pad_button {
inline constexpr int kA = 0;
inline constexpr int kB = 1;
inline constexpr int kBack = 4;
inline constexpr int kStart = 6;
inline constexpr int kUp = 11;
inline constexpr int kDown = 12;
inline constexpr int kLeft = 13;
inline constexpr int kRight = 14;
}  // namespace pad_button

// A click of the main mouse button or a tap, at a point of the game's screen (0..639 x
// 0..479, whatever the window's size); one outside the screen (on the bars round it) is not
// sent.
struct OverlayTap {
    int x = 0;
    int y = 0;
};

// One press of the player's. Only presses are sent: releases reach no overlay.
using OverlayInput = std::variant<OverlayKey, OverlayButton, OverlayTap>;

// What an overlay draws with, in the game's screen coordinates, over the game's frame. Picture
// handles belong to the surface that made them and stay good for its life: through a change of
// the player's language (pictures with words are read again in it, under the same handles) and
// through the renderer's resets.
class OverlaySurface {
public:
    virtual ~OverlaySurface() = default;

    // The picture file at `path` (under the game's assets, as the game's own pictures are
    // named; a picture with words is read in the player's language): a handle for the whole
    // picture, -1 if there is none.
    virtual int load_picture(std::string_view path) = 0;
    // Frame i of the picture file as kit_load_image_strip cuts it: the width x height rectangle
    // at ((i % across) * width, (i / across) * height). handles[i] gets its handle, or -1; 0
    // when all `count` frames loaded, else -1.
    virtual int load_strip(std::string_view path, int count, int across, int down, int width,
                           int height, int* handles) = 0;

    // The picture of `handle` unscaled with its top left corner at (x, y), what its alpha
    // channel leaves clear (or, in a picture without one, pure black) showing what is below.
    // An unknown handle draws nothing.
    virtual void draw_picture(int handle, int x, int y) = 0;
    // Fills (or outlines) x1..x2-1, y1..y2-1.
    virtual void draw_box(int x1, int y1, int x2, int y2, KitColor color, bool filled) = 0;
    // A line one pixel wide from (x1, y1) to (x2, y2), both ends drawn.
    virtual void draw_line(int x1, int y1, int x2, int y2, KitColor color) = 0;

    // Text (UTF-8) in the glyph pictures 画像/文字.png and 画像/欧文字.png (12 x 24 pixels a
    // letter, top left at (x, y); kit/glyph_text.h): small letters are drawn as capitals,
    // anything they lack as '?'. Stops before a letter would pass `right`; returns the x after
    // the last letter drawn.
    int draw_text(std::string_view text, int x, int y, int right);
    // What the key at a place (its name in the settings file, settings/key_names.h) shows on
    // the keyboard's layout in use; without a keyboard to ask, the place's name.
    virtual std::string key_label(const std::string& place) const { return place; }

    static constexpr int kGlyphWidth = 12;
    static constexpr int kGlyphHeight = 24;

private:
    int glyphs_[kAsciiGlyphCount] = {};
    std::vector<int> extra_glyphs_;
    bool glyphs_loaded_ = false;
};

// A screen over the game. A back end keeps a stack of them, the one installed last on top: it
// draws them bottom to top and offers presses top down.
class Overlay {
public:
    virtual ~Overlay() = default;

    // Whether it draws anything now. One not showing is not drawn, holds no game and takes no
    // input, but is still offered every press (to open on its own key) and ticked.
    virtual bool showing() const = 0;
    // While true, no frame of the game runs: the kit waits in kit_process_messages as for an
    // inactive window, the overlays still fed and ticked and drawn over the frame the game
    // last drew. Only where the kit may wait (thread_may_wait()); elsewhere the game runs on.
    virtual bool holds_game() const { return false; }
    // While true, presses go no lower than this overlay (taken or not), and the game's key
    // table reads no key held; keys still held when it lets go stay out of the table until
    // they are let go.
    virtual bool takes_input() const { return false; }

    // A press, offered to each overlay from the top until one takes it (true) or one that
    // takes_input() has had it. One no overlay took goes on to the kit's own keys (the full
    // screen key, the mute key), and to the game's key table unless one takes the input.
    virtual bool note(const OverlayInput&) { return false; }
    // Real time gone by since the last tick, in milliseconds: once a frame shown, and about ten
    // times a second while the game is held. True when what it shows has changed, so that a
    // held game's picture is drawn again.
    virtual bool tick(int /*elapsed_ms*/) { return false; }
    // Draws what it shows now over the frame. Called whenever the window's picture is made:
    // after each frame of the game, again after the renderer's reset or a press while the game
    // is held; so it draws from its state, the same each time until that changes.
    virtual void draw(OverlaySurface& surface) = 0;
};
