// Where the platforms differ: every platform supplies what is declared here in one file of its own
// (linux.cpp, web.cpp), and the build compiles the one it targets (GARUBONDO_PLATFORM in
// CMakeLists.txt). Reading that file tells everything the platform does its own way.
#pragma once

#include <string>

// The folder the running program was started from; "" when it cannot be found.
std::string program_folder();

// How many threads decode pictures while the game loads; 0: each picture is decoded by the
// thread that takes it.
unsigned picture_decoding_threads();

// Whether the kit may hold the game's thread: to sleep until each frame is due (it then owns
// the frame pacing) and to wait on the window's events while the window is inactive. Where it
// may not, whoever runs the frames paces them.
bool kit_may_wait();

// Whether the window draws with SDL's software renderer at once, without trying the graphics
// card first.
bool window_draws_in_software();

// Ctrl+C and a polite kill (SIGINT, SIGTERM) end the game through its normal exit, like
// closing the window: while a watch lives, either only raises a flag. One watch at a time.
class TerminationWatch {
public:
    TerminationWatch();
    ~TerminationWatch();  // puts the previous handlers back
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    bool requested() const;
};
