/*
 * Turns SIGINT and SIGTERM into a flag that requested() reads, keeping the handlers found before
 * so the destructor can put them back.
 */
#include "kit/sdl/termination_watch.h"

namespace {

volatile std::sig_atomic_t termination_requested = 0;

void note_signal(int) { termination_requested = 1; }

}  // namespace

TerminationWatch::TerminationWatch() {
    // A request noted under an earlier watch is forgotten, so it cannot end the game at once.
    termination_requested = 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_interrupt_);
    sigaction(SIGTERM, &action, &previous_terminate_);
}

TerminationWatch::~TerminationWatch() {
    sigaction(SIGINT, &previous_interrupt_, nullptr);
    sigaction(SIGTERM, &previous_terminate_, nullptr);
}

bool TerminationWatch::requested() const { return termination_requested != 0; }
