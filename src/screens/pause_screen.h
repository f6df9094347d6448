// The pause: P (or a pad's X) stops the game where it is, the board left on screen under the
// word "Paused"; the game waits as it does for an inactive window, its frames, its recording
// and the runner none the wiser. Any of P, Enter, Space, A, Start or a tap goes on. The same word
// shows while the window is inactive (the game waits then too).
#pragma once

#include <functional>
#include <utility>

#include "kit/overlay.h"
#include "screens/kept_game_words.h"

class PauseScreen : public Overlay {
public:
    // `window_active` tells whether the window has the focus (none: always).
    explicit PauseScreen(std::function<bool()> window_active = nullptr)
        : window_active_(std::move(window_active)) {}

    // The key and pad button that pause.
    static constexpr int kPauseKey = 19;     // P, by its position on the keyboard
    static constexpr int kPauseButton = 2;   // X

    // Shows it as if P were pressed (the game handed back after it was cut off).
    void pause() { showing_ = opened_ = true; }

    bool showing() const override { return showing_ || !active(); }
    bool holds_game() const override { return showing_; }
    bool takes_input() const override { return showing_; }
    bool note(const OverlayInput& input) override;
    // True once after it opened (a game held before any frame shows it only then) and when the
    // window's focus came or went.
    bool tick(int) override;
    void draw(OverlaySurface& surface) override;

private:
    bool active() const { return !window_active_ || window_active_(); }

    std::function<bool()> window_active_;
    bool was_active_ = true;
    KeptGameWords words_;
    bool showing_ = false;
    bool opened_ = false;
};
