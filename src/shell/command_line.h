// The program's options. The game itself takes none; these answer a player's questions and pick
// how the game is driven before any window opens.
#pragma once

#include <iosfwd>

struct CommandLine {
    // False when the program is to end at once with `exit_status` (after --help, --version or
    // a bad option), without opening a window.
    bool play = true;
    int exit_status = 0;
};

// Reads the options after argv[0]. --help and --version answer on `out`; a bad option is named
// on `err` with a hint, exit status 2.
CommandLine read_command_line(int argc, const char* const argv[], std::ostream& out,
                              std::ostream& err);
