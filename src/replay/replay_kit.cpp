#include "replay/replay_kit.h"

#include <cstring>

ReplayKit::ReplayKit(KitBackend& inner, const Scenario& s)
    : ForwardingKit(inner), last_frame_(s.frames), random_(s.seed), held_(s.holds), edits_(s.edits) {
    for (const QueuedRandom& r : s.randoms) random_.queue(r);
}

// Once the replay is over the back buffer keeps its last picture.
int ReplayKit::clear_screen() { return over() ? 0 : inner().clear_screen(); }

int ReplayKit::process_messages() {
    if (over()) {
        // Shown again at the frame rate (a resized or uncovered window needs it) until closed.
        while (inner().process_messages() == 0) inner().present();
        return -1;
    }
    const int result = inner().process_messages();
    if (result != 0) return result;
    ++frames_played_;
    if (game_) edits_.apply(frames_played_, *game_);
    return 0;
}

int ReplayKit::read_keys(unsigned char table[kKeyTableSize]) {
    const int result = inner().read_keys(table);  // the player's keys do nothing
    std::memset(table, 0, kKeyTableSize);
    held_.fill(frames_played_ + 1, table);
    return result;
}

int ReplayKit::random(int n) { return random_.pick(n, frames_played_); }
