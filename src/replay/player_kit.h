// The game's back end while the replay player plays a file: the game reads the file's held keys
// and random picks, never the window's, and takes its `at F ...` edits as in the runner. The
// player decides frame by frame whether the game's pictures and sounds reach the window: a seek
// runs frames with neither, a fast speed draws only the last frame of each shown one. The
// window's messages and presents are the player's own, once per shown frame. Where the game
// has got to in the file (`Position`) is a plain value the player keeps in its snapshots.
#pragma once

#include <map>
#include <set>

#include "kit/forwarding_kit.h"
#include "kit/script/random_script.h"
#include "scenario/held_keys.h"
#include "scenario/record_edits.h"
#include "scenario/scenario_file.h"

class PlayerKit : public ForwardingKit {
public:
    struct Position {
        int frames_played = 0;
        RandomScript random;
        HeldKeys held;
        EditSchedule edits;
        std::set<int> looping;       // the sounds the game has playing in a loop
        std::map<int, int> volumes;  // the volume the game last set, by sound
    };

    PlayerKit(KitBackend& window, const Scenario& s);

    // The record the edits go to, once start-up has made it.
    void set_record(GameRecord& g) { game_ = &g; }
    const Position& position() const { return position_; }
    void set_position(const Position& p) { position_ = p; }

    // Whether the game's drawing and its sounds reach the window from now on.
    void set_drawing(bool drawing) { drawing_ = drawing; }
    void set_sounding(bool sounding) { sounding_ = sounding; }
    // Brings the window's looping sounds and volumes to what the game has set, after frames
    // that ran silent; with `paused`, the loops stop until the next call.
    void sync_sounds(bool paused);

    int clear_screen() override;
    // The window's messages are the player's: this only counts the frame and applies its edits.
    int process_messages() override;
    // The player presents once per shown frame, after whatever it draws over the game.
    int present() override { return 0; }
    int read_keys(unsigned char table[kKeyTableSize]) override;
    // Throws RandomExpectationFailed when the game asks for a pick the file does not fit.
    int random(int n) override { return position_.random.pick(n, position_.frames_played); }

    int draw_image(double x, double y, double scale, double angle, int handle, int transparent,
                   int mirrored) override;
    int draw_box(int x1, int y1, int x2, int y2, KitColor color, int filled) override;
    int draw_line(int x1, int y1, int x2, int y2, KitColor color, int thickness) override;

    int set_volume(int volume, int handle) override;
    int play_sound(int handle, int mode, int from_start) override;
    // A loop plays until stopped, a single cue counts as over: the same answers the runner's
    // scripted kit gives, so the game takes the same way whatever the window's mixer says.
    int sound_playing(int handle) override { return position_.looping.count(handle) ? 1 : 0; }
    int stop_sound(int handle) override;

private:
    Position position_;
    GameRecord* game_ = nullptr;
    bool drawing_ = true;
    bool sounding_ = true;
    std::set<int> window_looping_;
    std::map<int, int> window_volumes_;
};
