// Asking the game to end from outside (Ctrl+C; on Linux also a polite kill, SIGTERM) ends it
// through its normal exit, like closing the window: while a watch lives, the request only
// raises a flag. One watch at a time. Each system has its own file: termination_watch_*.cpp.
#pragma once

class TerminationWatch {
public:
    TerminationWatch();
    ~TerminationWatch();  // puts the previous handling back
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    bool requested() const;
};
