/*
 * Times the game logic alone: a scripted kit that keeps no calls plays a fixed number of frames on
 * seeded random play keys, and the wall and CPU clocks around run_game give frames per second and
 * CPU microseconds per frame.
 */
#include <random>

#include "child_output.h"
#include "clocks.h"
#include "kit/script/script_kit.h"
#include "play_keys.h"
#include "roles.h"
#include "shell/frame_loop.h"

namespace {
constexpr unsigned kKeySeed = 11;
constexpr double kUsPerSecond = 1e6;
}  // namespace

int role_logic(int frames) {
    ScriptKit kit;
    kit.set_keep_calls(false);
    kit.set_last_frame(frames);
    // A fixed seed makes every run hold the same keys on the same frames.
    std::mt19937 chance(kKeySeed);
    kit.set_key_source([&](int, unsigned char* table) { hold_play_keys(chance, table); });
    kit_install_backend(&kit);
    const double start_s = wall_seconds();
    const double cpu_start_s = thread_cpu_seconds();
    run_game();
    const double cpu_s = thread_cpu_seconds() - cpu_start_s;
    const double wall_s = wall_seconds() - start_s;
    kit_install_backend(nullptr);
    emit("logic_frames", frames);
    emit("logic_fps", frames / wall_s);
    emit("logic_cpu_us_per_frame", cpu_s / frames * kUsPerSecond);
    return 0;
}
