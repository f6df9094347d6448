// The game as a Linux program: a native loop that the kit paces, pictures decoded on a few
// threads, the program's folder read from /proc, and signals that end the game as a closed
// window does.
#include "platform/platform.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <thread>

namespace {

volatile std::sig_atomic_t termination_requested = 0;
struct sigaction previous_interrupt {};
struct sigaction previous_terminate {};

void note_signal(int) { termination_requested = 1; }

}  // namespace

std::string program_folder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string program(path, static_cast<size_t>(n));
    return program.substr(0, program.rfind('/'));
}

unsigned picture_decoding_threads() {
    // Decoding is the processor's work: one thread a core, within reason.
    constexpr unsigned kMaxThreads = 4;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

bool kit_may_wait() { return true; }

// The renderer is chosen by what draws OpenGL (renderer_choice.h).
bool window_draws_in_software() { return false; }

TerminationWatch::TerminationWatch() {
    termination_requested = 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_interrupt);
    sigaction(SIGTERM, &action, &previous_terminate);
}

TerminationWatch::~TerminationWatch() {
    sigaction(SIGINT, &previous_interrupt, nullptr);
    sigaction(SIGTERM, &previous_terminate, nullptr);
}

bool TerminationWatch::requested() const { return termination_requested != 0; }
