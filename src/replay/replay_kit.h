// Plays a scenario in the real window: every call goes on to the window's back end, but the
// game reads the scenario's held keys and random numbers instead of the player's, and its
// `at F ...` edits apply before the scene step of frame F, as in the runner. The window's own
// keys (F11) and closing still work. After the last frame the picture stays until the window
// is closed. Screenshots, dumps and logs are the runner's business: a replay writes nothing.
#pragma once

#include "kit/forwarding_kit.h"
#include "kit/script/random_script.h"
#include "scenario/held_keys.h"
#include "scenario/record_edits.h"
#include "scenario/scenario_file.h"

class ReplayKit : public ForwardingKit {
public:
    ReplayKit(KitBackend& inner, const Scenario& s);

    // The record the edits go to, once start-up has made it.
    void set_record(GameRecord& g) { game_ = &g; }

    int clear_screen() override;
    int process_messages() override;
    int read_keys(unsigned char table[kKeyTableSize]) override;
    // Throws RandomExpectationFailed when the game asks for a random pick the file does not fit.
    int random(int n) override;

private:
    bool over() const { return frames_played_ >= last_frame_; }

    int last_frame_;
    int frames_played_ = 0;
    RandomScript random_;
    HeldKeys held_;
    EditSchedule edits_;
    GameRecord* game_ = nullptr;
};
