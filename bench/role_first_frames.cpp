#include <algorithm>
#include <string>
#include <vector>

#include "bench_kit.h"
#include "child_output.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "pacing.h"
#include "roles.h"
#include "shell/frame_loop.h"

namespace {

// The title is shown for a second, as a person would look at it, before Enter.
constexpr int kTitleFrames = 60;
constexpr int kEnterFrames = 3;
constexpr int kFirstGameFrame = kTitleFrames + 1;
// The gag is asked for a little into the game and runs its whole first showing.
constexpr int kGagFrom = kFirstGameFrame + 10;
constexpr int kGagFrames = 125;
// Then each event in force for a few frames, then the game-over screen.
constexpr int kEventsFrom = kGagFrom + kGagFrames;
constexpr int kFramesPerEvent = 5;
constexpr int kGameOverFrom = kEventsFrom + kFramesPerEvent * EventId::Count;
constexpr int kGameOverFrames = 10;
constexpr int kLastingCountdown = 1 << 20;

double sample_to_present_ms(const FrameTimes& t) {
    return static_cast<double>(t.ready - t.sampled) * kMsPerSecond /
           static_cast<double>(t.ticks_per_second);
}

}  // namespace

int role_first_frames() {
    SdlKit sdl;
    BenchKit kit(sdl);
    GameRecord* game = nullptr;
    std::vector<double> cost_ms;  // by frame, from frame 2 (frame 1 has no sample before it)
    auto cost_of = [&](int frame) { return cost_ms.at(static_cast<size_t>(frame - 2)); };
    auto costliest = [&](int from, int frames) {
        const auto begin = cost_ms.begin() + (from - 2);
        return *std::max_element(begin, begin + frames);
    };

    kit.set_keys([&](int frame, unsigned char* table) {
        if (frame >= kFirstGameFrame && frame < kFirstGameFrame + kEnterFrames)
            table[kKeyEnter] = 1;
        if (frame == kGagFrom) table[kKeyN] = 1;
    });
    kit.set_before_step([&](int frame) {
        if (!game || game->scene != Scene::Playing) return;
        game->gravity_counter = 0;  // the piece stays where it is
        if (frame >= kEventsFrom && frame < kGameOverFrom) {
            game->event = (frame - kEventsFrom) / kFramesPerEvent;
            game->event_countdown = kLastingCountdown;
        }
        if (frame >= kGameOverFrom) game->round_state = RoundState::GameOver;
    });
    kit.set_presented([&](const FrameSample& s) {
        if (s.frame >= 2) cost_ms.push_back(sample_to_present_ms(sdl.frame_times()));
        if (s.frame == kGameOverFrom + kGameOverFrames) kit.finish();
    });
    kit_install_backend(&kit);
    run_game([&](GameRecord& g) { game = &g; });
    kit_install_backend(nullptr);
    if (static_cast<int>(cost_ms.size()) < kGameOverFrom + kGameOverFrames - 1) return 1;

    std::vector<double> banners;
    for (int e = 1; e < EventId::Count; ++e)
        if (e != EventId::FakeError) banners.push_back(cost_of(kEventsFrom + kFramesPerEvent * e));
    emit("first_title_frames_max_ms", costliest(2, kTitleFrames - 1));
    emit("first_game_frame_ms", cost_of(kFirstGameFrame));
    emit("first_gag_max_ms", costliest(kGagFrom, kGagFrames));
    emit("first_banner_max_ms", *std::max_element(banners.begin(), banners.end()));
    emit("first_fake_error_ms", cost_of(kEventsFrom + kFramesPerEvent * EventId::FakeError));
    emit("first_game_over_ms", cost_of(kGameOverFrom));
    emit("costliest_frame_ms", *std::max_element(cost_ms.begin(), cost_ms.end()));
    return 0;
}
