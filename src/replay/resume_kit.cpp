/*
 * Replays a scenario without being seen and then hands the game to the player. While replaying()
 * holds, random picks come from the file, edits apply up to last_frame_, and sound calls are only
 * noted: a volume table and a set of looping sounds. When the file's last frame reads its keys,
 * those volumes and loops go to the window and handed_over_ is called. From then on the calls pass
 * straight through. go_on_ is asked once; if it says no, last_frame_ drops to 0.
 */
#include "replay/resume_kit.h"

#include <cstring>

ResumeKit::ResumeKit(KitBackend& window, const Scenario& s, std::function<bool()> go_on,
                     std::function<void()> handed_over)
    : ForwardingKit(window), last_frame_(s.frames), go_on_(std::move(go_on)),
      handed_over_(std::move(handed_over)), random_(s.seed), held_(s.holds), edits_(s.edits) {
    for (const QueuedRandom& r : s.randoms) random_.queue(r);
}

int ResumeKit::clear_screen() {
    // frames_played_ + 1 is the frame about to run, so with last_frame_ at 500 the screen is first
    // cleared in frame 500, the file's last.
    return frames_played_ + 1 >= last_frame_ ? inner().clear_screen() : 0;
}

int ResumeKit::process_messages() {
    // The window is pumped before asking, so a window closed at once returns before go_on_ runs. A
    // no makes last_frame_ 0, which stops the edits and the hand-over below.
    if (!asked_) {
        asked_ = true;
        const int result = inner().process_messages();
        if (result != 0) return result;
        if (!go_on_()) last_frame_ = 0;
    }
    // Skipped for the first frame, whose messages were pumped just above.
    if (!next_replayed() && frames_played_ > 0) {
        const int result = inner().process_messages();
        if (result != 0) return result;
    }
    ++frames_played_;
    // Edits stop once the game runs past the file's frames.
    if (game_ && frames_played_ <= last_frame_) edits_.apply(frames_played_, *game_);
    return 0;
}

int ResumeKit::present() { return drawn() ? inner().present() : 0; }

int ResumeKit::read_keys(unsigned char table[kKeyTableSize]) {
    // Handed over as the file's last frame is shown: before the next frame starts, which a
    // window that cannot wait (the web page) does not run while the pause holds the game.
    if (last_frame_ > 0 && frames_played_ == last_frame_) {
        // Only volumes and loops are passed on. A sound played once during the replay is not
        // played at hand-over, and a loop stopped before it is not started.
        for (const auto& [handle, volume] : volumes_) inner().set_volume(volume, handle);
        for (int handle : looping_) inner().play_sound(handle, kit_play_loop, 1);
        handed_over_();
    }
    // A frame that is not replayed reads the player's own keys.
    if (!next_replayed()) return inner().read_keys(table);
    std::memset(table, 0, kKeyTableSize);
    // Filled for the frame about to run, as the replay kit does.
    held_.fill(frames_played_ + 1, table);
    return 0;
}

int ResumeKit::random(int n) {
    return replaying() ? random_.pick(n, frames_played_) : inner().random(n);
}

int ResumeKit::draw_image(double x, double y, double scale, double angle, int handle,
                          int transparent, int mirrored) {
    return drawn() ? inner().draw_image(x, y, scale, angle, handle, transparent, mirrored) : 0;
}

int ResumeKit::draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) {
    return drawn() ? inner().draw_box(x1, y1, x2, y2, color, filled) : 0;
}

int ResumeKit::draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness) {
    return drawn() ? inner().draw_line(x1, y1, x2, y2, color, thickness) : 0;
}

int ResumeKit::set_volume(int volume, int handle) {
    if (!replaying()) return inner().set_volume(volume, handle);
    volumes_[handle] = volume;
    return 0;
}

int ResumeKit::play_sound(int handle, int mode, int from_start) {
    if (!replaying()) return inner().play_sound(handle, mode, from_start);
    if (mode == kit_play_loop) looping_.insert(handle);
    return 0;
}

int ResumeKit::sound_playing(int handle) {
    // During the replay a noted loop reports as playing, and any other sound as not playing.
    return replaying() ? static_cast<int>(looping_.count(handle)) : inner().sound_playing(handle);
}

int ResumeKit::stop_sound(int handle) {
    if (!replaying()) return inner().stop_sound(handle);
    looping_.erase(handle);
    return 0;
}
