// The settings screen of the window: opened by Esc or a pad's Back, closed by them again or by
// its Back item. While it shows it holds the game and every key, pad button, click and tap is
// its own, but for the keys it has no use for (the full screen and mute keys act as ever, and
// it shows what they changed); it draws itself over the frame the game last drew.
#pragma once

#include <functional>
#include <optional>

#include "kit/overlay.h"
#include "screens/settings_drawing.h"
#include "screens/settings_menu.h"

// Where the screen finds the player's settings as they are now (the full screen and mute keys
// change them too) and where it hands a change (which applies and keeps it).
struct SettingsAccess {
    std::function<PlayerSettings()> current;
    std::function<void(const PlayerSettings&)> change;
};

class SettingsScreen : public Overlay {
public:
    explicit SettingsScreen(SettingsAccess access);

    bool showing() const override { return showing_; }
    bool holds_game() const override { return true; }
    bool takes_input() const override { return true; }
    // Opens the screen on Esc or Back; while it shows, the press goes to the menu.
    bool note(const OverlayInput& input) override;
    void draw(OverlaySurface& surface) override;

private:
    // What the press did on the menu; nothing where the screen has no use for it.
    std::optional<MenuOutcome> key(const OverlayKey& key);
    std::optional<MenuOutcome> button(const OverlayButton& button);
    MenuOutcome tap(const OverlayTap& tap);

    SettingsAccess access_;
    SettingsMenu menu_;
    SettingsDrawing drawing_;
    bool showing_ = false;
};
