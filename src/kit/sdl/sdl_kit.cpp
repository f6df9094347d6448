#include "kit/sdl/sdl_kit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "kit/media/asset_file.h"
#include "kit/media/asset_home.h"
#include "kit/media/sound_decoder.h"
#include "kit/media/sound_kind.h"
#include "kit/sdl/overlay_input.h"
#include "kit/uniform_random.h"
#include "platform/platform.h"
#include "kit/sdl/picture_language_of.h"

namespace {

// Without a reachable display SDL falls back to drivers that show nothing; unless one was
// asked for by name (SDL_VIDEODRIVER), that is no window to play in.
bool display_missing() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy");
}

[[noreturn]] void cannot_start(const char* what, const std::string& reason, int status) {
    std::fprintf(stderr, "garubondo: %s: %s\n", what, reason.c_str());
    SDL_Quit();
    std::exit(status);
}

// A fresh seed for every run, from the system's entropy.
std::mt19937 seeded_engine() {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    return std::mt19937(seed);
}

}  // namespace

SdlKit::SdlKit(PictureLanguage language)
    : base_dir_(find_asset_home(program_folder())),
      language_(language),
      random_engine_(seeded_engine()) {}

SdlKit::~SdlKit() { end(); }

int SdlKit::set_windowed(int flag) {
    fullscreen_ = flag == 0;
    return 0;
}

bool SdlKit::start_video() {
    // The game's own handlers for SIGINT and SIGTERM (below), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

int SdlKit::init() {
    ended_by_drop_ = false;
    if (window_) return 0;
    if (!start_video()) cannot_start("cannot open a window", SDL_GetError(), start_failure_status_);
    if (display_missing()) cannot_start("cannot open a window", "no display found", start_failure_status_);
    std::string error;
    window_ = SdlWindow::open(caption_, fullscreen_ || settings_.fullscreen, resizable_, error);
    if (!window_) cannot_start("cannot open a window", error, start_failure_status_);
    painter_ = std::make_unique<Painter>(window_->renderer(), base_dir_, language_);
    overlay_painter_.emplace(window_->renderer(), base_dir_, language_);
    last_tick_ms_ = SDL_GetTicks64();
    termination_.emplace();
    controls_.emplace();
    controls_->bind(bindings_);
    window_state_ = WindowState{};
    window_state_.bind(bindings_);
    return 0;
}

int SdlKit::set_window_resizable(int enable, int) {
    resizable_ = enable != 0;
    if (window_) window_->set_resizable(resizable_);
    return 0;
}

int SdlKit::set_draw_target_back(int target) { return target == kit_back_buffer ? 0 : -1; }

int SdlKit::set_caption(const char* text) {
    game_caption_ = text ? text : "";
    caption_ = caption_in_language(game_caption_, language_);
    if (window_) window_->set_caption(caption_);
    return 0;
}

int SdlKit::load_image(const char* path, int) { return painter_ ? painter_->load_image(path) : -1; }

int SdlKit::load_image_strip(const char* path, int count, int across, int down, int width,
                             int height, int* handles, int) {
    return painter_ ? painter_->load_image_strip(path, count, across, down, width, height, handles)
                    : -1;
}

int SdlKit::load_sound(const char* path, int buffers, int) {
    if (!path) return -1;
    std::string file = resolve_asset_path(base_dir_, path);
    if (asset_arriving(file)) {
        const int handle = mixer_.add_arriving(buffers, sound_kind_of(path));
        if (handle != kNoHandle) arriving_sounds_.push_back({handle, std::move(file)});
        return handle;
    }
    auto sound = load_playable_sound(file);
    return sound ? mixer_.add(std::move(*sound), buffers, sound_kind_of(path)) : -1;
}

void SdlKit::take_arrived_sounds() {
    // One a frame: the sound effects arrive together in one pack, and decoding them all in one
    // frame would hold the page's main thread (a phone's, for a fifth of a second).
    const auto arrived =
        std::find_if(arriving_sounds_.begin(), arriving_sounds_.end(),
                     [](const ArrivingSound& sound) { return !asset_arriving(sound.file); });
    if (arrived == arriving_sounds_.end()) return;
    if (auto loaded = load_playable_sound(arrived->file))
        mixer_.fill(arrived->handle, std::move(*loaded));
    arriving_sounds_.erase(arrived);
}

int SdlKit::clear_screen() {
    if (!painter_) return -1;
    clear_pending_ = true;
    return 0;
}

void SdlKit::settle_clear() {
    if (!clear_pending_) return;
    painter_->clear();
    clear_pending_ = false;
    overlays_drawn_ = false;
}

void SdlKit::restore_textures(bool device_lost) {
    window_->restore_back_buffer(device_lost);
    painter_->textures_lost(device_lost);
    overlay_painter_->textures_lost(device_lost);
    redraw_game_frame();
    draw_overlays();
}

void SdlKit::redraw_game_frame() {
    painter_->redraw();
    overlays_drawn_ = false;
}

void SdlKit::install_overlay(Overlay& overlay) {
    remove_overlay(overlay);
    overlays_.push_back(&overlay);
}

void SdlKit::remove_overlay(Overlay& overlay) { std::erase(overlays_, &overlay); }

bool SdlKit::overlay_holds_game() const {
    return std::any_of(overlays_.begin(), overlays_.end(), [](Overlay* o) {
               return o->showing() && o->holds_game();
           });
}

bool SdlKit::overlay_takes_input() const {
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [](Overlay* o) { return o->showing() && o->takes_input(); });
}

bool SdlKit::offer_overlays(const OverlayInput& input) {
    // As the stack is now: a press may install or remove overlays (one screen opening another).
    const std::vector<Overlay*> stack = overlays_;
    for (auto o = stack.rbegin(); o != stack.rend(); ++o) {
        // Read before the press: the press may open or close it.
        const bool stops_here = (*o)->showing() && (*o)->takes_input();
        if ((*o)->note(input)) return true;
        if (stops_here) return false;
    }
    return false;
}

void SdlKit::draw_overlays() {
    overlay_painter_->begin();
    for (Overlay* overlay : overlays_) {
        if (!overlay->showing()) continue;
        overlay->draw(*overlay_painter_);
        overlays_drawn_ = true;
    }
}

bool SdlKit::tick_overlays() {
    const Uint64 now = SDL_GetTicks64();
    const int elapsed = static_cast<int>(std::min<Uint64>(now - last_tick_ms_, 60'000));
    last_tick_ms_ = now;
    bool changed = false;
    for (Overlay* overlay : overlays_) changed = overlay->tick(elapsed) || changed;
    return changed;
}

void SdlKit::show_again() {
    redraw_game_frame();
    draw_overlays();
    compose();
    window_->show();
}

void SdlKit::compose() {
    window_->compose();
    // A renderer notices a resized window or a lost device when it next draws, and says so by
    // an event right away: the frame just composed may have been drawn with lost textures.
    // Then it is drawn again from what the game drew (a second reset at once is not waited for).
    constexpr int kMaxRestores = 2;
    SDL_Event resets[kMaxRestores * 4];
    for (int restored = 0; restored < kMaxRestores; ++restored) {
        const int count = SDL_PeepEvents(resets, static_cast<int>(std::size(resets)), SDL_GETEVENT,
                                         SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET);
        if (count <= 0) return;
        bool device_lost = false;
        for (int i = 0; i < count; ++i)
            device_lost = device_lost ||
                          window_state_.note(resets[i]) == WindowRequest::RestoreTextures;
        restore_textures(device_lost);
        window_->compose();
    }
}

void SdlKit::input_returned() {
    if (!controls_) return;
    controls_->keys_returned();
    SDL_FlushEvents(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP);
}

void SdlKit::note(const SDL_Event& event) {
    if (event.type == SDL_DROPFILE) {
        const std::string path = event.drop.file ? event.drop.file : "";
        SDL_free(event.drop.file);
        if (file_dropped_ && !path.empty() && file_dropped_(path)) ended_by_drop_ = true;
        return;
    }
    controls_->note(event);
    const bool held = overlay_holds_game(), taking = overlay_takes_input();
    const auto input = overlay_input(event);
    const bool taken = input && offer_overlays(*input);
    if (taking && !overlay_takes_input()) controls_->keys_returned();
    // A press an overlay took is its own (a key pressed to be bound, say): it does not also
    // toggle.
    switch (window_state_.note(event)) {
        case WindowRequest::ToggleFullscreen: {
            if (taken) break;
            PlayerSettings changed = settings_;
            changed.fullscreen = !window_->fullscreen();
            change_settings(changed);
            break;
        }
        case WindowRequest::ToggleMute: {
            if (taken) break;
            PlayerSettings changed = settings_;
            changed.mute = !changed.mute;
            change_settings(changed);
            break;
        }
        // While the game waits, nothing else would repaint an uncovered or resized window.
        case WindowRequest::Redraw:
            if (!window_state_.active() || overlay_holds_game()) {
                compose();
                window_->show();
            }
            break;
        case WindowRequest::RestoreTargets: restore_textures(false); break;
        case WindowRequest::RestoreTextures: restore_textures(true); break;
        case WindowRequest::None: break;
    }
    // While the game is held nothing else draws: the overlays show what the press changed,
    // theirs or the window's own keys'.
    if (input && (held || overlay_holds_game())) show_again();
}

void SdlKit::apply_settings(const PlayerSettings& settings) {
    if (settings.speed != settings_.speed) clock_.set_speed(settings.speed);
    if (window_ && window_->fullscreen() != settings.fullscreen)
        window_->set_fullscreen(settings.fullscreen);
    settings_ = settings;
    bindings_ = KeyBindings(settings_);
    if (controls_) controls_->bind(bindings_);
    window_state_.bind(bindings_);
    apply_volumes();
}

void SdlKit::apply_volumes() {
    constexpr float kPercent = 100.0f;
    const auto share = [&](int volume) { return settings_.mute ? 0.0f : volume / kPercent; };
    mixer_.set_kind_gain(SoundKind::Music, share(settings_.music_volume));
    mixer_.set_kind_gain(SoundKind::Effect, share(settings_.effects_volume));
    mixer_.set_kind_gain(SoundKind::Voice, share(settings_.voice_volume));
}

void SdlKit::set_language(PictureLanguage language) {
    language_ = language;
    caption_ = caption_in_language(game_caption_, language_);
    if (!window_) return;
    window_->set_caption(caption_);
    painter_->set_language(language_);
    overlay_painter_->set_language(language_);
}

void SdlKit::change_settings(const PlayerSettings& settings) {
    const bool new_language = settings.language != settings_.language;
    apply_settings(settings);
    if (new_language) set_language(picture_language_of(settings_.language));
    if (settings_changed_) settings_changed_(settings_);
}

int SdlKit::process_messages() {
    if (!window_) return -1;
    SDL_Event event;
    while (SDL_PollEvent(&event)) note(event);
    // While the window is inactive or an overlay holds the game, the game sleeps on the event
    // queue, waking this often to see whether a signal asked it to end.
    constexpr int kInactiveWaitMs = 100;
    while (thread_may_wait() && !window_state_.closed() && !ended_by_drop_ &&
           (!window_state_.active() || overlay_holds_game()) &&
           !termination_->requested()) {
        if (SDL_WaitEventTimeout(&event, kInactiveWaitMs)) note(event);
        if (tick_overlays()) show_again();
    }
    return window_state_.closed() || ended_by_drop_ || termination_->requested() ? -1 : 0;
}

bool SdlKit::held_by_overlay() {
    if (!window_ || !overlay_holds_game()) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) note(event);
    if (tick_overlays()) show_again();
    return overlay_holds_game();
}

int SdlKit::present() {
    if (!window_) return -1;
    settle_clear();
    take_arrived_sounds();
    held_ = painter_->waiting();
    if (!held_) show_frame();
    return 0;
}

bool SdlKit::show_held_frame() {
    if (held_ && painter_->waiting()) return false;
    if (held_) {
        redraw_game_frame();
        show_frame();
        held_ = false;
    }
    return true;
}

void SdlKit::show_frame() {
    tick_overlays();
    // A frame the game did not draw anew (a replay at its end) still has the last overlays
    // over it, which are not to be drawn twice.
    if (overlays_drawn_) redraw_game_frame();
    draw_overlays();
    compose();
    if (thread_may_wait()) clock_.wait_for_frame_time();
    window_->show();
    clock_.frame_shown();
    // The sound device opens once the first frame is up: finding and opening one can take
    // longer than the frame. Sounds started before it begin then.
    if (!audio_) audio_ = std::make_unique<AudioOutput>(mixer_);
    audio_->frame_presented();
}

int SdlKit::read_keys(unsigned char table[kKeyTableSize]) {
    if (!window_) {
        fill_key_table(nullptr, 0, table);
        return -1;
    }
    // Pictures not drawn yet get their textures while the game waits, so that the first
    // frame to show each one (a game's first, a banner's, the game-over screen's) costs no more
    // than any other.
    if (thread_may_wait()) clock_.wait_for_sample_time([&] { return painter_->prepare_picture(); });
    // Keys that an overlay has are not the game's, now or until let go.
    if (overlay_takes_input()) controls_->keys_returned();
    controls_->read(table);
    return 0;
}

int SdlKit::random(int n) { return uniform_random(random_engine_, n); }

int SdlKit::draw_image(double x, double y, double scale, double angle, int handle, int transparent,
                       int mirrored) {
    if (!painter_) return -1;
    settle_clear();
    painter_->draw_image(x, y, scale, angle, handle, transparent != 0, mirrored != 0);
    return 0;
}

int SdlKit::draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) {
    if (!painter_) return -1;
    settle_clear();
    painter_->draw_box(x1, y1, x2, y2, color, filled != 0);
    return 0;
}

int SdlKit::draw_line(int x1, int y1, int x2, int y2, KitColor color, int) {
    if (!painter_) return -1;
    settle_clear();
    painter_->draw_line(x1, y1, x2, y2, color);
    return 0;
}

int SdlKit::set_volume(int volume, int handle) {
    return mixer_.set_volume(handle, volume) ? 0 : -1;
}

int SdlKit::play_sound(int handle, int mode, int) {
    if (mode != kit_play_once && mode != kit_play_loop) return -1;
    return mixer_.play(handle, mode == kit_play_loop ? PlayMode::Loop : PlayMode::Once) ? 0 : -1;
}

int SdlKit::sound_playing(int handle) { return mixer_.playing(handle) ? 1 : 0; }

int SdlKit::stop_sound(int handle) { return mixer_.stop(handle) ? 0 : -1; }

int SdlKit::end() {
    if (!window_) return 0;
    audio_.reset();
    controls_.reset();
    overlay_painter_.reset();
    painter_.reset();
    window_.reset();
    termination_.reset();
    SDL_Quit();
    return 0;
}
