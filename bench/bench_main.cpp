// garubondo-bench: measures the real game with the real SDL2 back end and the real assets,
// each measurement in a fresh child process, against a bare SDL2 program
// (garubondo-bench-bare) on the same display. Prints a table and a JSON line.
//   garubondo-bench [--runs N]    (start-up runs, 7 by default; needs a display)
//   garubondo-bench --role NAME [FRAMES]   one measurement, as the benchmark runs it
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "pacing.h"
#include "report.h"
#include "roles.h"
#include "stats.h"

namespace {

// Start-up is measured this many times for the game and for the bare window, taking them in turns,
// and each side's median is reported; --runs overrides it.
constexpr int kDefaultStartupRuns = 7;
// The play run, the bare loop and the sleep-alone run all use this frame count, so all three cover
// the same span: ten seconds at 60 Hz.
constexpr int kPlayFrames = 600;
constexpr int kFrameCostFrames = 120;
constexpr int kLogicFrames = 200'000;
// The number of presses asked of both the game's and the bare program's input-delay children.
constexpr int kInputDelayPresses = 240;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;
constexpr double kPercent = 100;

// Start-up may be at most 1.1 times the bare window's: a bare median of 200 ms allows 220 ms. The
// mean interval may stray 0.5 % from the frame period, about 0.083 ms either side of 16.667 ms.
constexpr double kStartupRatioGoal = 1.1;
constexpr double kIntervalToleranceShare = 0.005;
constexpr double kDeviationGoalMs = 1;
constexpr double kCpuShareGoal = 0.10;
constexpr double kCpuRatioGoal = 1.5;
constexpr double kFrameCostGoalMs = 2;
constexpr double kSampleToPresentGoalMs = 4;
// Allowed peak memory above the bare window's peak: a bare window at 30 MiB lets the game reach 70
// MiB.
constexpr double kMemoryGoalMiB = 40;
// Sampled shortly before the frame's time, a press waits half a frame on average for the sample
// and then the margin for the present: about half of what sampling at the end of a frame
// allows (the bare program: 1.5 periods on average, 2 at most).
constexpr double kInputDelayMeanGoalMs = 11;
// The game's mean must also be at most half the bare program's mean. A bare mean of 25 ms allows
// 12.5 ms, so the 11 ms goal still binds; a bare mean of 20 ms lowers the limit to 10 ms.
constexpr double kInputDelayBareShare = 0.5;
constexpr double kInputDelayP95GoalMs = 19;
constexpr double kInputDelayMaxGoalMs = 25;

// SDL's software drawing offscreen, unbatched so that each frame's drawing happens within it,
// and shown in a plain surface rather than through OpenGL.
const std::vector<std::string> kOffscreenSoftware{
    "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software", "SDL_RENDER_BATCHING=0",
    "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy"};

// Runs on the child side. Each role makes one measurement and reports through its output lines and
// exit status. An unknown name fails, and the parent's checked call turns that into the
// benchmark's own failure.
int run_role(const std::string& role, int frames) {
    if (role == "startup") return role_startup();
    if (role == "play") return role_play(frames);
    if (role == "frame_cost") return role_frame_cost(frames);
    if (role == "logic") return role_logic(frames);
    if (role == "input_delay") return role_input_delay(frames);
    if (role == "first_frames") return role_first_frames();
    std::fprintf(stderr, "garubondo-bench: unknown role %s\n", role.c_str());
    return EXIT_FAILURE;
}

// Any child that could not be started, or did not exit with EXIT_SUCCESS, ends the whole benchmark
// with no report, so the findings can count on every child having run.
ChildResult checked(ChildResult result, const std::string& what) {
    if (!result.exited_cleanly) {
        std::fprintf(stderr, "garubondo-bench: %s failed\n", what.c_str());
        std::exit(EXIT_FAILURE);
    }
    return result;
}

// Spans from just before the spawn to the first arrival of the first_present line, so the
// process's own start-up is included; at() throws if the child never sent that line.
double startup_ms(const ChildResult& r) {
    return (r.first_seen_s.at("first_present") - r.started_s) * kMsPerSecond;
}

// Everything the children reported.
struct Measurements {
    // Medians over the start-up runs, in milliseconds.
    double game_startup_ms = 0;
    double bare_startup_ms = 0;
    double bare_peak_bytes = 0;
    // Each holds one child's reported values; measure fills every one before findings reads them.
    ChildResult play, loop, sleep, cost, logic, input_delay, bare_input_delay, first_frames;
};

// Runs every child in turn, one at a time. The game side re-runs this program with --role, so each
// measurement starts from a fresh process; both programs are found beside this one.
Measurements measure(int startup_runs) {
    const std::string dir = own_dir();
    const std::string self = dir + "/garubondo-bench";
    const std::string bare = dir + "/garubondo-bench-bare";
    auto role = [&](const char* name, int frames, const std::vector<std::string>& env = {}) {
        return checked(run_child(self, {"--role", name, std::to_string(frames)}, env), name);
    };

    Measurements m;
    std::vector<double> game_startup, bare_startup;
    for (int i = 0; i < startup_runs; ++i) {
        // Taken in turns, so that both see the same machine.
        game_startup.push_back(startup_ms(role("startup", 0)));
        const ChildResult b = checked(run_child(bare, {"once"}), "bare window");
        bare_startup.push_back(startup_ms(b));
        // Overwritten on each run, so the peak memory of the last bare run is the one reported.
        m.bare_peak_bytes = b.values.at("peak_rss_bytes");
    }
    m.game_startup_ms = median(game_startup);
    m.bare_startup_ms = median(bare_startup);
    m.play = role("play", kPlayFrames);
    m.loop = checked(run_child(bare, {"loop", std::to_string(kPlayFrames)}), "bare loop");
    m.sleep = checked(run_child(bare, {"sleep", std::to_string(kPlayFrames)}), "sleep alone");
    // Only the frame-cost role gets the offscreen software environment; every other child inherits
    // the parent's environment unchanged.
    m.cost = role("frame_cost", kFrameCostFrames, kOffscreenSoftware);
    m.first_frames = role("first_frames", 0);
    m.logic = role("logic", kLogicFrames);
    m.input_delay = role("input_delay", kInputDelayPresses);
    m.bare_input_delay = checked(
        run_child(bare, {"input_delay", std::to_string(kInputDelayPresses)}), "bare input delay");
    return m;
}

// An unjudged finding, with an empty goal text and no verdict.
Finding shown(std::string key, std::string label, double value, std::string unit) {
    return {std::move(key), std::move(label), value, std::move(unit), "", std::nullopt};
}

// The verdict comes from met alone; the goal text is only shown, so it has to be kept in step with
// the constants by hand.
Finding judged(std::string key, std::string label, double value, std::string unit, std::string goal,
               bool met) {
    return {std::move(key), std::move(label), value, std::move(unit), std::move(goal), met};
}

// Each at() here throws std::out_of_range if the child did not report that name.
void input_delay_findings(const Measurements& m, std::vector<Finding>& f) {
    const auto& game = m.input_delay.values;
    const auto& bare = m.bare_input_delay.values;
    const double mean_ms = game.at("input_delay_mean_ms");
    const double bare_mean_ms = bare.at("input_delay_mean_ms");
    f.push_back(judged("input_delay_mean_ms", "input delay, key to present, mean", mean_ms, "ms",
                       "<= 11 ms, <= 0.5 x bare",
                       mean_ms <= kInputDelayMeanGoalMs &&
                           mean_ms <= kInputDelayBareShare * bare_mean_ms));
    const double p95_ms = game.at("input_delay_p95_ms");
    f.push_back(judged("input_delay_p95_ms", "input delay, key to present, p95", p95_ms, "ms",
                       "<= 19 ms", p95_ms <= kInputDelayP95GoalMs));
    const double max_ms = game.at("input_delay_max_ms");
    f.push_back(judged("input_delay_max_ms", "input delay, key to present, max", max_ms, "ms",
                       "<= 25 ms", max_ms <= kInputDelayMaxGoalMs));
    f.push_back(shown("input_delay_presses", "  presses measured", game.at("input_delay_presses"),
                      ""));
    // Builds keys and labels such as margin_p95_ms from the four statistics that the game's
    // input-delay child reports.
    for (const char* key : {"min", "median", "p95", "max"})
        f.push_back(shown(std::string("margin_") + key + "_ms",
                          std::string("  sample margin before the frame's time, ") + key,
                          game.at(std::string("margin_") + key + "_ms"), "ms"));
    f.push_back(
        shown("bare_input_delay_mean_ms", "  bare SDL2 square, mean", bare_mean_ms, "ms"));
    f.push_back(shown("bare_input_delay_p95_ms", "  bare SDL2 square, p95",
                      bare.at("input_delay_p95_ms"), "ms"));
    f.push_back(shown("bare_input_delay_max_ms", "  bare SDL2 square, max",
                      bare.at("input_delay_max_ms"), "ms"));
}

// The first showing of everything a game brings, and the costliest frame of all.
void first_frame_findings(const Measurements& m, std::vector<Finding>& f) {
    const auto& first = m.first_frames.values;
    const double costliest_ms = first.at("costliest_frame_ms");
    f.push_back(judged("costliest_frame_ms", "costliest frame, key sample to present",
                       costliest_ms, "ms", "<= 4 ms", costliest_ms <= kSampleToPresentGoalMs));
    const std::pair<const char*, const char*> firsts[] = {
        {"first_title_frames_max_ms", "  title frames after the first, costliest"},
        {"first_game_frame_ms", "  first frame of a game"},
        {"first_gag_max_ms", "  gag, costliest frame of its first showing"},
        {"first_banner_max_ms", "  first frame of a banner, costliest"},
        {"first_fake_error_ms", "  first frame of the fake error screen"},
        {"first_game_over_ms", "  first frame of the game-over screen"}};
    // All six keys must be present in the first_frames child's output.
    for (const auto& [key, label] : firsts) f.push_back(shown(key, label, first.at(key), "ms"));
}

std::vector<Finding> findings(const Measurements& m) {
    const auto& play = m.play.values;
    const auto& loop = m.loop.values;
    std::vector<Finding> f;
    f.push_back(judged("startup_ms", "start-up to first frame, median", m.game_startup_ms, "ms",
                       "<= 1.1 x bare",
                       m.game_startup_ms <= kStartupRatioGoal * m.bare_startup_ms));
    f.push_back(
        shown("bare_startup_ms", "  bare SDL2 window, one frame, median", m.bare_startup_ms, "ms"));
    const double mean_ms = play.at("interval_mean_ms");
    // Passes when |mean - period| <= 0.005 x period.
    f.push_back(judged(
        "interval_mean_ms", "mean interval between presents", mean_ms, "ms", "16.667 +- 0.5 %",
        std::abs(mean_ms - kFramePeriodMs) <= kIntervalToleranceShare * kFramePeriodMs));
    const double deviation_ms = play.at("interval_p99_deviation_ms");
    const double bare_deviation_ms = loop.at("loop_interval_p99_deviation_ms");
    // The p99 deviation must meet the 1 ms goal and also be no worse than the bare SDL2 loop's
    // deviation.
    f.push_back(judged("interval_p99_deviation_ms", "p99 deviation from 16.667 ms", deviation_ms,
                       "ms", "<= 1 ms, <= bare",
                       deviation_ms <= kDeviationGoalMs && deviation_ms <= bare_deviation_ms));
    f.push_back(shown("bare_loop_p99_deviation_ms", "  bare SDL2 loop at 60 Hz, p99 deviation",
                      bare_deviation_ms, "ms"));
    f.push_back(shown("sleep_p99_deviation_ms", "  sleep alone at 60 Hz (the timer's own), p99",
                      m.sleep.values.at("sleep_interval_p99_deviation_ms"), "ms"));
    const double cpu = play.at("play_cpu_share") * kPercent;
    const double bare_cpu = loop.at("loop_cpu_share") * kPercent;
    // Shares are fractions of one core, turned into percent, so 0.04 becomes 4 %. With the bare
    // loop at 4 %, the game may use up to 6 %, and it must stay under 10 % in every case.
    f.push_back(judged("play_cpu_percent", "CPU during play (share of one core)", cpu, "%",
                       "< 10 %, <= 1.5 x bare",
                       cpu < kCpuShareGoal * kPercent && cpu <= kCpuRatioGoal * bare_cpu));
    f.push_back(shown("bare_loop_cpu_percent", "  bare SDL2 clear+present loop at 60 Hz",
                      bare_cpu, "%"));
    f.push_back(shown("play_work_median_ms", "  CPU of logic+drawing per play frame, median",
                      play.at("play_work_median_ms"), "ms"));
    double heaviest = 0;
    // The state name is the text after the first dot, as in cost_p95_ms.<state>. A key with no dot
    // gives the whole key, since npos + 1 wraps to 0.
    for (const auto& [key, value] : m.cost.values) {
        const std::string state = key.substr(key.find('.') + 1);
        const bool is_p95 = key.starts_with("cost_p95_ms.");
        // Only p95 keys feed the heaviest value; if none are reported, it stays 0 and the goal
        // passes.
        if (is_p95) heaviest = std::max(heaviest, value);
        f.push_back(shown(key,
                          std::string(is_p95 ? "  p95 " : "  median ") + "frame cost, " + state,
                          value, "ms"));
    }
    f.push_back(judged("frame_cost_heaviest_ms", "frame cost of the heaviest state, p95", heaviest,
                       "ms", "< 2 ms", heaviest < kFrameCostGoalMs));
    f.push_back(
        shown("logic_fps", "logic alone (scripted kit)", m.logic.values.at("logic_fps"), "fps"));
    // The game's peak comes from the play child; the bare peak comes from the last start-up run.
    const double game_mib = play.at("peak_rss_bytes") / kBytesPerMiB;
    const double bare_mib = m.bare_peak_bytes / kBytesPerMiB;
    f.push_back(judged("peak_rss_mib", "peak resident memory, play", game_mib, "MiB",
                       "<= bare + 40 MiB", game_mib <= bare_mib + kMemoryGoalMiB));
    f.push_back(shown("bare_peak_rss_mib", "  bare SDL2 window, one frame", bare_mib, "MiB"));
    first_frame_findings(m, f);
    input_delay_findings(m, f);
    return f;
}

}  // namespace

// A --role call is a child started by measure, and it skips the report. --runs is honoured only
// when there are exactly two arguments, and a count below 1, or one that is not a number, becomes
// 1.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--role")
        return run_role(args[1], args.size() > 2 ? std::atoi(args[2].c_str()) : 0);
    int runs = kDefaultStartupRuns;
    if (args.size() == 2 && args[0] == "--runs") runs = std::max(1, std::atoi(args[1].c_str()));
    print_report(findings(measure(runs)));
    return EXIT_SUCCESS;
}
