// The back end the game runs on: an SDL2 window, renderer, sound device, keyboard and gamepads.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/media/mixer.h"
#include "kit/sdl/audio_output.h"
#include "kit/sdl/controls.h"
#include "kit/overlay.h"
#include "kit/sdl/key_bindings.h"
#include "kit/sdl/frame_clock.h"
#include "kit/sdl/overlay_painter.h"
#include "kit/sdl/painter.h"
#include "kit/sdl/sdl_window.h"
#include "kit/sdl/window_state.h"
#include "platform/platform.h"
#include "settings/player_settings.h"

class SdlKit : public KitBackend {
public:
    // Relative asset paths are taken from the program's own folder, or from its install
    // prefix's share folder (find_asset_home), so the game finds its pictures and sounds from
    // any working directory. Pictures with words are shown in `language`.
    explicit SdlKit(PictureLanguage language = PictureLanguage::Japanese);
    ~SdlKit() override;

    int set_windowed(int flag) override;
    // Where no window can be opened, says why on stderr and ends the program with status 1, or
    // with the status given here (that of what went wrong before, which the window was to say).
    int init() override;
    // Starts SDL's video, if it can, before the window opens: from then on SDL knows the
    // keyboard's layout (what a settings file that names keys by their labels needs).
    static bool start_video();
    void set_start_failure_status(int status) { start_failure_status_ = status; }
    int set_window_resizable(int enable, int fit) override;
    int set_draw_target_back(int target) override;
    int set_caption(const char* text) override;

    int load_image(const char* path, int flags) override;
    int load_image_strip(const char* path, int count, int across, int down, int width, int height,
                         int* handles, int flags) override;
    int load_sound(const char* path, int buffers, int flags) override;

    int clear_screen() override;
    // -1 once the window is closed or SIGINT/SIGTERM came; waits while the window is inactive
    // and while an overlay holds the game. A pad does not end the wait for an inactive window:
    // SDL passes on no pad presses while no window of the game has the keyboard focus.
    int process_messages() override;
    // Shows the frame at its time on the 60 Hz schedule; holds it instead while a picture it
    // drew has not arrived (frame_held).
    int present() override;

    // The keyboard and every gamepad as they are shortly before the next frame's time (see
    // frame_clock.h and controls.h): the sample waits for that moment.
    int read_keys(unsigned char table[kKeyTableSize]) override;
    int random(int n) override;

    int draw_image(double x, double y, double scale, double angle, int handle, int transparent,
                   int mirrored) override;
    int draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) override;
    int draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness) override;

    int set_volume(int volume, int handle) override;
    // Every play starts the sound from its beginning.
    int play_sound(int handle, int mode, int from_start) override;
    int sound_playing(int handle) override;
    int stop_sound(int handle) override;

    int end() override;

    // The player's keys, volumes, speed and full screen, from now on: any time, also while the
    // game plays. The game sees none of it: the keys its table reads stand for the bound ones,
    // the mixer scales what the game set, the clock spaces the same frames further apart.
    void apply_settings(const PlayerSettings& settings);
    const PlayerSettings& settings() const { return settings_; }
    // A change the player made in the window (the full screen key, the mute key, a settings
    // screen over the game): applied, a new language at once too, then reported to on_settings_changed,
    // which keeps it.
    void change_settings(const PlayerSettings& settings);
    // The keys and pads go back to the game after the page's settings screen had them: what is
    // held now stays out of the key table until let go, and the pad presses SDL saw meanwhile
    // are dropped, so that none reaches the game's own pad buttons (the mute key's, say).
    void input_returned();
    // Called with the settings after each change_settings.
    void on_settings_changed(std::function<void(const PlayerSettings&)> changed) {
        settings_changed_ = std::move(changed);
    }
    // Whether the window has the focus and is not minimised (else the game waits).
    bool active() const { return window_state_.active(); }
    // Whether the last frame presented waits for a picture still on its way (asset_arriving):
    // whoever runs the frames runs no more until show_held_frame has shown it.
    bool frame_held() const { return held_; }
    // Draws the held frame again and shows it once its pictures have arrived; false while they
    // have not.
    bool show_held_frame();

    // A file dropped on the window: `dropped` gets its path (UTF-8); where it takes the file
    // (true), the game in the window ends as if the window had been closed, so that the
    // program can play the file instead.
    void on_file_dropped(std::function<bool(const std::string&)> dropped) {
        file_dropped_ = std::move(dropped);
    }
    // A screen over the game (kit/overlay.h), on top of those installed before: fed the
    // player's presses first, drawn over every frame, ticked, and holding the game while it
    // asks to. The caller keeps it, and removes it before it goes unless the kit runs no frame
    // after; an overlay's own note() may install or remove one, the stack as it was hearing the
    // rest of that press.
    void install_overlay(Overlay& overlay);
    void remove_overlay(Overlay& overlay);
    // Where the kit may not wait (thread_may_wait), whoever runs the frames asks this before
    // each one: while an overlay holds the game it hears the messages so far, is ticked and
    // shown, and no frame is to run (true).
    bool held_by_overlay();

    // When the last frame was presented and the keys sampled after it, by the kit's clock.
    const FrameTimes& frame_times() const { return clock_.times(); }
    // The mixer the sound device is fed from: a test mixes from it what a device would get,
    // with no device.
    Mixer& mixer() { return mixer_; }

private:
    void note(const SDL_Event& event);
    void settle_clear();
    // Whether a showing overlay holds the game, or takes the player's input.
    bool overlay_holds_game() const;
    bool overlay_takes_input() const;
    // The press offered to the overlays from the top; whether one took it.
    bool offer_overlays(const OverlayInput& input);
    // The game's frame drawn again into the back buffer, without overlays.
    void redraw_game_frame();
    // The showing overlays over the frame in the back buffer, bottom to top.
    void draw_overlays();
    // Ticks every overlay with the real time since the last tick; whether one changed.
    bool tick_overlays();
    // While the game is held: the kept frame drawn again with what shows over it, and shown.
    void show_again();
    // window_->compose(), again after whatever the renderer lost while it drew the frame.
    void compose();
    // Makes again what a reset of the renderer lost and draws the frame again into the back
    // buffer; `device_lost`: every texture, else only what was drawn into render targets.
    void restore_textures(bool device_lost);
    void apply_volumes();
    // The pictures with words and the caption, from now on in `language`.
    void set_language(PictureLanguage language);
    // The frame composed and shown, at its time where the kit may wait.
    void show_frame();
    // Gives the mixer a sound whose file has arrived, one a frame.
    void take_arrived_sounds();

    std::string base_dir_;
    PictureLanguage language_;
    bool fullscreen_ = false;
    int start_failure_status_ = 1;
    bool resizable_ = false;
    std::string game_caption_;  // as the game gave it
    std::string caption_;       // as the window shows it, in the player's language
    std::mt19937 random_engine_;
    // The clear of a frame waits for its first drawing, so that while the game waits for an
    // inactive window the back buffer still holds the last frame to show again.
    bool clear_pending_ = false;
    // Whether the back buffer has overlays drawn over the game's frame since it was cleared.
    bool overlays_drawn_ = false;
    PlayerSettings settings_ = default_settings();
    KeyBindings bindings_;
    std::function<void(const PlayerSettings&)> settings_changed_;
    bool held_ = false;  // see frame_held
    std::function<bool(const std::string&)> file_dropped_;
    bool ended_by_drop_ = false;  // until the next init
    struct ArrivingSound {
        int handle;
        std::string file;
    };
    std::vector<ArrivingSound> arriving_sounds_;

    // Declared in the order they depend on each other; destroyed in reverse.
    Mixer mixer_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Painter> painter_;
    std::optional<OverlayPainter> overlay_painter_;
    std::vector<Overlay*> overlays_;  // bottom to top
    Uint64 last_tick_ms_ = 0;
    std::unique_ptr<AudioOutput> audio_;
    std::optional<TerminationWatch> termination_;
    std::optional<Controls> controls_;
    WindowState window_state_;
    FrameClock clock_;  // times presents and samples where the kit may wait (thread_may_wait)
};
