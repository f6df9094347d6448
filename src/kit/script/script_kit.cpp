/*
 * Stands in for a real back end. Loads hand out handles counting up from 1 and record their paths,
 * draws and sounds are only logged as KitCall records, and kit_random comes from a RandomScript.
 * make() stamps each record with the current frame and the handle's path, and log_call() passes it
 * to the listener and then keeps it. Frames are counted by open_frame(), and process_messages
 * returns -1 once the frame count passes the set last frame.
 */
#include "kit/script/script_kit.h"

#include <cstring>

ScriptKit::ScriptKit(uint32_t seed) : random_(seed) {}

const std::string& ScriptKit::path_of(int handle) const {
    // An unknown handle, including -1 for calls that have none, gets an empty path; the static
    // object keeps the returned reference valid.
    static const std::string none;
    auto it = paths_.find(handle);
    return it == paths_.end() ? none : it->second;
}

KitCall ScriptKit::make(KitCall::Kind kind, int handle) const {
    KitCall c;
    c.kind = kind;
    c.frame = frame_;
    c.handle = handle;
    c.path = path_of(handle);
    return c;
}

void ScriptKit::log_call(KitCall call) {
    if (listener_) listener_(call);
    // The listener sees every call even when keeping is off, so long runs can still watch them
    // without holding them all.
    if (keep_calls_) calls_.push_back(std::move(call));
}

int ScriptKit::set_windowed(int) { return 0; }
int ScriptKit::init() { return 0; }
int ScriptKit::set_window_resizable(int, int) { return 0; }
int ScriptKit::set_draw_target_back(int) { return 0; }
int ScriptKit::set_caption(const char* text) {
    caption_ = text ? text : "";
    return 0;
}

int ScriptKit::load_image(const char* path, int) {
    // Handles only count up, so none is ever reused, even for the same path.
    const int handle = next_handle_++;
    paths_[handle] = path;
    log_call(make(KitCall::Kind::LoadImage, handle));
    return handle;
}

int ScriptKit::load_image_strip(const char* path, int count, int across, int down, int width,
                                int height, int* handles, int) {
    for (int i = 0; i < count; ++i) {
        const int handle = next_handle_++;
        // Each strip frame gets its own handle and a path such as "a.png#2", so the log tells
        // frames of one file apart.
        paths_[handle] = std::string(path) + "#" + std::to_string(i);
        handles[i] = handle;
        KitCall c = make(KitCall::Kind::LoadImage, handle);
        c.strip_index = i;
        c.strip_count = count;
        c.strip_across = across;
        c.strip_down = down;
        c.strip_width = width;
        c.strip_height = height;
        log_call(c);
    }
    return 0;
}

int ScriptKit::load_sound(const char* path, int, int) {
    const int handle = next_handle_++;
    paths_[handle] = path;
    sounds_[handle] = SoundState{};
    log_call(make(KitCall::Kind::LoadSound, handle));
    return handle;
}

// A frame opens with its first clear or pump and closes with its present.
void ScriptKit::open_frame() {
    if (frame_open_) return;
    frame_open_ = true;
    ++frame_;
}

int ScriptKit::clear_screen() {
    open_frame();
    log_call(make(KitCall::Kind::Clear, -1));
    return 0;
}

int ScriptKit::process_messages() {
    open_frame();
    // With the last frame set to 3, the first pump of frame 4 returns -1 here before anything is
    // logged.
    if (last_frame_ >= 0 && frame_ > last_frame_) return -1;
    log_call(make(KitCall::Kind::Messages, -1));
    return 0;
}

int ScriptKit::present() {
    log_call(make(KitCall::Kind::Present, -1));
    // Closing the frame lets the next clear or pump open a new one; several clears and pumps
    // within one frame still count it once.
    frame_open_ = false;
    return 0;
}

int ScriptKit::read_keys(unsigned char table[kKeyTableSize]) {
    // The table starts empty at each sample; without a key source no key is ever held.
    std::memset(table, 0, kKeyTableSize);
    ++key_samples_;
    if (key_source_) key_source_(key_samples_, table);
    return 0;
}

int ScriptKit::random(int n) {
    // The pick comes before logging, so when it throws RandomExpectationFailed, no Random call is
    // logged.
    const int value = random_.pick(n, frame_);
    KitCall c = make(KitCall::Kind::Random, -1);
    c.n = n;
    c.value = value;
    log_call(c);
    return value;
}

int ScriptKit::draw_image(double x, double y, double scale, double angle, int handle,
                          int transparent, int) {
    KitCall c = make(KitCall::Kind::DrawImage, handle);
    c.x = x;
    c.y = y;
    c.scale = scale;
    c.angle = angle;
    c.transparent = transparent;
    log_call(c);
    return 0;
}

int ScriptKit::draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) {
    KitCall c = make(KitCall::Kind::DrawBox, -1);
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2, c.color = color, c.filled = filled;
    log_call(c);
    return 0;
}

int ScriptKit::draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness) {
    KitCall c = make(KitCall::Kind::DrawLine, -1);
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2, c.color = color, c.thickness = thickness;
    log_call(c);
    return 0;
}

int ScriptKit::set_volume(int volume, int handle) {
    KitCall c = make(KitCall::Kind::SetVolume, handle);
    c.volume = volume;
    log_call(c);
    return 0;
}

int ScriptKit::play_sound(int handle, int mode, int) {
    auto it = sounds_.find(handle);
    // Only looping plays are remembered: sound_playing reports a single play as already over, and
    // a handle that was never loaded as not playing.
    if (it != sounds_.end() && mode == kit_play_loop) it->second.looping = true;
    KitCall c = make(KitCall::Kind::PlaySound, handle);
    c.mode = mode;
    log_call(c);
    return 0;
}

int ScriptKit::sound_playing(int handle) {
    auto it = sounds_.find(handle);
    return it != sounds_.end() && it->second.looping ? 1 : 0;
}

int ScriptKit::stop_sound(int handle) {
    auto it = sounds_.find(handle);
    if (it != sounds_.end()) it->second.looping = false;
    log_call(make(KitCall::Kind::StopSound, handle));
    return 0;
}

int ScriptKit::end() {
    ++end_calls_;
    log_call(make(KitCall::Kind::End, -1));
    return 0;
}
