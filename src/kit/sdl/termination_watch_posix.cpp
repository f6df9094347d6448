/*
 * Records SIGINT and SIGTERM as a flag that requested() reads, in place of their usual ending of
 * the process. The handlers found before are kept in file statics and restored by the destructor.
 */
#include "kit/sdl/termination_watch.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t termination_requested = 0;
struct sigaction previous_interrupt {};
struct sigaction previous_terminate {};

void note_signal(int) { termination_requested = 1; }

}  // namespace

TerminationWatch::TerminationWatch() {
    termination_requested = 0;
    // Zeroed, so sa_flags lacks SA_RESTART: a system call the signal interrupts fails with EINTR
    // rather than going on.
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
