// Ctrl+C and a polite kill (SIGINT, SIGTERM) end the game through its normal exit, like
// closing the window: while a watch lives, either signal only raises a flag.
#pragma once

#include <csignal>

class TerminationWatch {
public:
    TerminationWatch();
    ~TerminationWatch();  // puts the previous handlers back
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    bool requested() const;

private:
    struct sigaction previous_interrupt_ {};
    struct sigaction previous_terminate_ {};
};
