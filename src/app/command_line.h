// The program's options. The game itself takes none; these answer a player's questions and pick
// how the game is driven before any window opens.
#pragma once

#include <iosfwd>
#include <string>

struct CommandLine {
    // False when the program is to end at once with `exit_status` (after --help, --version or
    // a bad option), without opening a window.
    bool play = true;
    int exit_status = 0;
    // --record FILE: the game is written to this file as it is played ("" for none).
    std::string record_path;
    // --replay FILE: this scenario or recording is played in the window ("" for none).
    std::string replay_path;
};

// Reads the options after argv[0]. --help and --version answer on `out`; a bad option (also
// --record or --replay without a FILE, either given twice, or both together) is named on `err`
// with a hint, exit status 2.
CommandLine read_command_line(int argc, const char* const argv[], std::ostream& out,
                              std::ostream& err);
