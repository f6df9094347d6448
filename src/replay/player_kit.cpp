/*
 * Runs the game against a scenario instead of live input: keys and random picks come from a
 * Position built from the scenario, and edits are applied frame by frame. Sound calls update
 * Position, which holds what the game believes is playing, even when silent, while window_looping_
 * and window_volumes_ hold what the window was actually told; sync_sounds reconciles the two after
 * silent runs.
 */
#include "replay/player_kit.h"

#include <cstring>

// The random script starts from the scenario's seed with every queued pick added before the first
// frame.
PlayerKit::PlayerKit(KitBackend& window, const Scenario& s)
    : ForwardingKit(window), position_{0, RandomScript(s.seed), HeldKeys(s.holds), EditSchedule(s.edits), {}, {}} {
    for (const QueuedRandom& r : s.randoms) position_.random.queue(r);
}

void PlayerKit::sync_sounds(bool paused) {
    // Only volumes that differ from what the window was last told are sent.
    for (const auto& [handle, volume] : position_.volumes) {
        auto told = window_volumes_.find(handle);
        if (told != window_volumes_.end() && told->second == volume) continue;
        inner().set_volume(volume, handle);
        window_volumes_[handle] = volume;
    }
    // When paused, every window loop stops, but Position still lists them, so the next unpaused
    // call restarts them.
    const std::set<int> wanted = paused ? std::set<int>{} : position_.looping;
    for (int handle : window_looping_)
        if (!wanted.count(handle)) inner().stop_sound(handle);
    for (int handle : wanted)
        if (!window_looping_.count(handle)) inner().play_sound(handle, kit_play_loop, 1);
    window_looping_ = wanted;
}

int PlayerKit::clear_screen() { return drawing_ ? inner().clear_screen() : 0; }

int PlayerKit::process_messages() {
    // The count goes up before the edits, so the first frame applies the edits scheduled for frame
    // 1.
    ++position_.frames_played;
    if (game_) position_.edits.apply(position_.frames_played, *game_);
    return 0;
}

int PlayerKit::read_keys(unsigned char table[kKeyTableSize]) {
    std::memset(table, 0, kKeyTableSize);
    // Keys are read before the next frame's message pump, so the table belongs to frame
    // `frames_played + 1`; the memset leaves every key not held at zero.
    position_.held.fill(position_.frames_played + 1, table);
    return 0;
}

int PlayerKit::draw_image(double x, double y, double scale, double angle, int handle,
                          int transparent, int mirrored) {
    return drawing_ ? inner().draw_image(x, y, scale, angle, handle, transparent, mirrored) : 0;
}

int PlayerKit::draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) {
    return drawing_ ? inner().draw_box(x1, y1, x2, y2, color, filled) : 0;
}

int PlayerKit::draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness) {
    return drawing_ ? inner().draw_line(x1, y1, x2, y2, color, thickness) : 0;
}

int PlayerKit::set_volume(int volume, int handle) {
    position_.volumes[handle] = volume;
    if (!sounding_) return 0;
    window_volumes_[handle] = volume;
    return inner().set_volume(volume, handle);
}

int PlayerKit::play_sound(int handle, int mode, int from_start) {
    // A loop is recorded even while silent so that sync_sounds can start it later; single cues are
    // not kept.
    if (mode == kit_play_loop) position_.looping.insert(handle);
    if (!sounding_) return 0;
    if (mode == kit_play_loop) window_looping_.insert(handle);
    return inner().play_sound(handle, mode, from_start);
}

int PlayerKit::stop_sound(int handle) {
    position_.looping.erase(handle);
    if (!sounding_) return 0;
    window_looping_.erase(handle);
    return inner().stop_sound(handle);
}
