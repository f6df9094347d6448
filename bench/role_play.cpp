/*
 * Runs the real game through a bench kit that scripts its keys and measures play: Enter is held on
 * early title frames, then random play keys from a fixed-seed generator once the scene is Playing.
 * Each present during play records its time and its work CPU time, and the kit is told to finish
 * after one present more than `frames`. `game` is set only from run_game's callback, so both
 * callbacks check it before use. Pacing, CPU share, work times and peak memory are emitted
 * afterwards.
 */
#include <random>
#include <vector>

#include "bench_kit.h"
#include "child_output.h"
#include "clocks.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "pacing.h"
#include "play_keys.h"
#include "roles.h"
#include "shell/frame_loop.h"
#include "stats.h"

namespace {

constexpr double kAll = 1;
// Enter is held on these title frames (longer than one frame, as a person would).
constexpr int kEnterFrom = 2;
constexpr int kEnterUntil = 4;
constexpr unsigned kKeySeed = 7;

}  // namespace

int role_play(int frames) {
    SdlKit sdl;
    BenchKit kit(sdl);
    GameRecord* game = nullptr;
    // A fixed seed gives every run the same key sequence.
    std::mt19937 chance(kKeySeed);
    std::vector<double> presents;
    std::vector<double> work_ms;
    double cpu_start_s = 0;

    kit.set_keys([&](int frame, unsigned char* table) {
        if (frame >= kEnterFrom && frame <= kEnterUntil) table[kKeyEnter] = 1;
        if (game && game->scene == Scene::Playing) hold_play_keys(chance, table);
    });
    kit.set_presented([&](const FrameSample& s) {
        if (!game || game->scene != Scene::Playing) return;
        // CPU time is counted from the first play present, so title frames are left out.
        if (presents.empty()) cpu_start_s = process_cpu_seconds();
        presents.push_back(s.presented_s);
        work_ms.push_back(s.work_cpu_s * kMsPerSecond);
        // `frames` intervals need `frames + 1` presents, so finishing waits until the count passes
        // `frames`.
        if (static_cast<int>(presents.size()) > frames) kit.finish();
    });
    kit_install_backend(&kit);
    run_game([&](GameRecord& g) { game = &g; });
    kit_install_backend(nullptr);
    // Fewer than two presents give no interval to measure.
    if (presents.size() < 2) return 1;

    const double cpu_s = process_cpu_seconds() - cpu_start_s;
    const Pacing pacing = pacing_of(presents);
    emit("play_frames", pacing.intervals);
    emit("interval_mean_ms", pacing.mean_interval_ms);
    emit("interval_p99_deviation_ms", pacing.p99_deviation_ms);
    emit("play_cpu_share", cpu_s / (presents.back() - presents.front()));
    emit("play_work_median_ms", median(work_ms));
    // With share 1 the rank is the count, so this is the largest value.
    emit("play_work_max_ms", percentile(work_ms, kAll));
    emit("peak_rss_bytes", peak_resident_bytes());
    return 0;
}
