// The settings screen of the window: opened by Esc or a pad's Back, closed by them again or by
// its Back item. While it shows, every key, pad button, click and tap is the screen's (the kit
// holds the game meanwhile), and it draws itself over the frame the game last drew.
#pragma once

#include <SDL.h>

#include <string>

#include "kit/media/picture_language.h"
#include "kit/sdl/painter.h"
#include "kit/sdl/settings_drawing.h"
#include "kit/sdl/settings_menu.h"

class SettingsScreen {
public:
    SettingsScreen(SDL_Renderer* renderer, const std::string& base_dir, PictureLanguage language);

    bool showing() const { return showing_; }
    // Whether the next key or pad button is to be an action's new one, not a command.
    bool awaiting_binding() const { return showing_ && menu_.binding().has_value(); }
    // Whether the event is a press of a key, a pad button or the mouse: nothing else opens,
    // changes or closes the screen.
    static bool press(const SDL_Event& event);
    const PlayerSettings& settings() const { return menu_.settings(); }

    // Opens the screen on Esc or Back; while it shows, the event goes to the menu, over the
    // kit's `settings` as they are. Changed: settings() has a change for the kit to apply.
    MenuOutcome note(const SDL_Event& event, const PlayerSettings& settings);

    // Draws again the frame that `under` keeps, and the screen over it.
    void draw(Painter& under) { drawing_.draw(under, menu_); }
    void textures_lost(bool every_texture) { drawing_.textures_lost(every_texture); }
    void set_language(PictureLanguage language) { drawing_.set_language(language); }

private:
    MenuOutcome key(const SDL_KeyboardEvent& key);
    MenuOutcome button(const SDL_ControllerButtonEvent& button);
    MenuOutcome click(const SDL_MouseButtonEvent& click);

    SettingsMenu menu_;
    SettingsDrawing drawing_;
    bool showing_ = false;
};
