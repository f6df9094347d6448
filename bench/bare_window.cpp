// garubondo-bench-bare: what SDL2 alone costs, for comparison with the game. It opens a window
// like the game's (640 x 480, resizable, centred) with SDL's default renderer.
//   garubondo-bench-bare once     clears and presents one frame; reports first_present and
//                                 its peak memory
//   garubondo-bench-bare loop N   clears and presents N frames at 60 Hz, sleeping between
//                                 them; reports its CPU share and pacing
//   garubondo-bench-bare sleep N  sleeps to N frame times at 60 Hz and does nothing else: the
//                                 pacing that the machine's timer allows any sleeping loop
//   garubondo-bench-bare input_delay N   a square that the arrows move, sampled at the end of
//                                 each frame, moved in the next: the least delay that
//                                 allows; reports the input delay of N presses
#include <SDL.h>
#include <time.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "child_output.h"
#include "clocks.h"
#include "input_delay_probe.h"
#include "pacing.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr long kNsPerSecond = 1'000'000'000;
constexpr long kFramePeriodNs = kNsPerSecond / 60;

void sleep_until(timespec& due) {
    due.tv_nsec += kFramePeriodNs;
    if (due.tv_nsec >= kNsPerSecond) {
        due.tv_nsec -= kNsPerSecond;
        ++due.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
}

void clear_and_present(SDL_Renderer* renderer) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

// No window, no drawing: only the wake-ups. What is left of the deviation belongs to the machine.
int sleep_alone(int frames) {
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    std::vector<double> wakes;
    for (int i = 0; i < frames; ++i) {
        sleep_until(due);
        wakes.push_back(wall_seconds());
    }
    emit("sleep_interval_p99_deviation_ms", pacing_of(wakes).p99_deviation_ms);
    return EXIT_SUCCESS;
}

constexpr int kSquare = 20;
constexpr int kSettleFrames = 30;

// The game's frame in miniature: messages, drawing, the wait for the frame's time, the present,
// then the keyboard sampled as it is; a fresh arrow press moves the square in the next frame.
int input_delay(SDL_Renderer* renderer, InputDelayProbe& probe) {
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    int x = kWidth / 2;
    int drawn_x = x;
    bool left_was = false, right_was = false;
    for (int frame = 1; !probe.finished(); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return EXIT_FAILURE;
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, SDL_ALPHA_OPAQUE);
        const SDL_Rect square{x, kHeight / 2, kSquare, kSquare};
        SDL_RenderFillRect(renderer, &square);
        sleep_until(due);
        SDL_RenderPresent(renderer);
        const double presented_s = wall_seconds();
        if (frame == kSettleFrames) probe.start();
        probe.presented(presented_s, x != drawn_x);
        drawn_x = x;

        SDL_PumpEvents();
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        const bool left = keys[SDL_SCANCODE_LEFT], right = keys[SDL_SCANCODE_RIGHT];
        if (left && !left_was) x -= kSquare;
        if (right && !right_was) x += kSquare;
        left_was = left;
        right_was = right;
    }
    return probe.report() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "once";
    const int count = argc > 2 ? std::atoi(argv[2]) : 0;
    if (mode == "sleep") return sleep_alone(count);
    // Before SDL: the probe's connection to the display sets Xlib up for threads.
    std::optional<InputDelayProbe> probe;
    if (mode == "input_delay") {
        probe.emplace(count);
        if (!probe->usable()) return EXIT_FAILURE;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return EXIT_FAILURE;
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                         SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) return EXIT_FAILURE;

    if (mode == "once") {
        clear_and_present(renderer);
        emit("first_present");
        emit("peak_rss_bytes", peak_resident_bytes());
        return EXIT_SUCCESS;
    }
    if (probe) return input_delay(renderer, *probe);
    const int frames = count;
    timespec due{};
    clock_gettime(CLOCK_MONOTONIC, &due);
    const double start_s = wall_seconds();
    const double cpu_start_s = process_cpu_seconds();
    std::vector<double> presents;
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        clear_and_present(renderer);
        presents.push_back(wall_seconds());
        sleep_until(due);
    }
    emit("loop_cpu_share", (process_cpu_seconds() - cpu_start_s) / (wall_seconds() - start_s));
    emit("loop_interval_p99_deviation_ms", pacing_of(presents).p99_deviation_ms);
    emit("peak_rss_bytes", peak_resident_bytes());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}
