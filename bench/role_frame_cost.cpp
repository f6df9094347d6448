/*
 * Measures each heavy state's CPU work per frame: from frame 2 the states take per_state frames in
 * turn, each edit applied before the scene step, with costs kept only after the settle frames.
 * Past the last state the run finishes, and each state's median and p95 are emitted by name.
 */
#include <string>
#include <vector>

#include "bench_kit.h"
#include "child_output.h"
#include "heavy_states.h"
#include "pacing.h"
#include "kit/sdl/sdl_kit.h"
#include "roles.h"
#include "shell/frame_loop.h"
#include "stats.h"

namespace {

// The first frames of each state are not counted: caches and the renderer settle.
constexpr int kSettleFrames = 10;
// Frame 1 is the title; the states follow one after the other from this frame on.
constexpr int kFirstStateFrame = 2;

}  // namespace

int role_frame_cost(int frames) {
    SdlKit sdl;
    BenchKit kit(sdl);
    GameRecord* game = nullptr;
    const auto states = heavy_states();
    const int per_state = kSettleFrames + frames;
    std::vector<std::vector<double>> costs(states.size());

    // With frames 100, per_state is 110: frames 2 to 111 map to state 0 and 112 to 221 to state 1,
    // and frame 442 maps to state 4, which ends the run.
    auto state_of = [&](int frame) {
        return static_cast<size_t>((frame - kFirstStateFrame) / per_state);
    };
    kit.set_before_step([&](int frame) {
        if (frame < kFirstStateFrame || state_of(frame) >= states.size()) return;
        states[state_of(frame)].apply(*game, frame);
    });
    kit.set_presented([&](const FrameSample& s) {
        if (s.frame < kFirstStateFrame) return;
        const size_t state = state_of(s.frame);
        if (state >= states.size()) {
            kit.finish();
            return;
        }
        if ((s.frame - kFirstStateFrame) % per_state >= kSettleFrames)
            costs[state].push_back(s.work_cpu_s * kMsPerSecond);
    });
    kit_install_backend(&kit);
    run_game([&](GameRecord& g) { game = &g; });
    kit_install_backend(nullptr);

    for (size_t i = 0; i < states.size(); ++i) {
        const std::string name = states[i].name;
        emit("cost_median_ms." + name, median(costs[i]));
        emit("cost_p95_ms." + name, percentile(costs[i], kP95));
    }
    return 0;
}
