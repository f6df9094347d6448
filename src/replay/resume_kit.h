// Goes on with a game cut off mid-way: plays its recording again from start-up to its last
// frame as fast as the processor goes, drawing nothing and sounding nothing, then hands the game
// over to the window it wraps. The game reads the file's keys and numbers and takes its edits up
// to there, and the player's from then on. Only the file's last frame is
// drawn, for the board to be there at the hand-over. The sounds still looping at the hand-over
// (the music) start again in the window, at the volumes the game set.
#pragma once

#include <functional>
#include <map>
#include <set>

#include "kit/forwarding_kit.h"
#include "kit/script/random_script.h"
#include "scenario/held_keys.h"
#include "scenario/record_edits.h"
#include "scenario/scenario_file.h"

class ResumeKit : public ForwardingKit {
public:
    // `go_on` is asked once, after the window's first message pump (which may hold the game
    // while the player is asked): false plays on without the file. `handed_over` is called
    // at the key sample after the file's last frame, before the first frame that is the
    // player's.
    ResumeKit(KitBackend& window, const Scenario& s, std::function<bool()> go_on,
              std::function<void()> handed_over);

    // The record the edits go to, once start-up has made it.
    void set_record(GameRecord& g) { game_ = &g; }
    // Whether the next frame is still one of the file's, once the player chose to go on.
    bool playing_file() const { return asked_ && next_replayed(); }

    int clear_screen() override;
    int process_messages() override;
    int present() override;
    int read_keys(unsigned char table[kKeyTableSize]) override;
    // Throws RandomExpectationFailed when the game asks for a pick the file does not fit.
    int random(int n) override;
    int draw_image(double x, double y, double scale, double angle, int handle, int transparent,
                   int mirrored) override;
    int draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) override;
    int draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness) override;
    int set_volume(int volume, int handle) override;
    int play_sound(int handle, int mode, int from_start) override;
    int sound_playing(int handle) override;
    int stop_sound(int handle) override;

private:
    // Whether the frame under way is still the file's (its pump has counted it).
    bool replaying() const { return frames_played_ <= last_frame_; }
    // Whether the next frame is: its screen clear and the key sample it reads.
    bool next_replayed() const { return frames_played_ < last_frame_; }
    // Whether the frame under way is drawn: the file's last is, for the board to show when the
    // game is handed over.
    bool drawn() const { return frames_played_ >= last_frame_; }

    int last_frame_;
    int frames_played_ = 0;
    bool asked_ = false;
    std::function<bool()> go_on_;
    std::function<void()> handed_over_;
    RandomScript random_;
    HeldKeys held_;
    EditSchedule edits_;
    GameRecord* game_ = nullptr;
    std::map<int, int> volumes_;  // by handle, as the game set them while replaying
    std::set<int> looping_;       // sounds playing in a loop
};
