/*
 * Parses the program's arguments. Only the first argument after argv[0] is examined, because every
 * branch of the loop returns. Help and version print to out and end with status 0; anything else
 * is reported on err and ends with status 2.
 */
#include "shell/command_line.h"

#include <ostream>
#include <string_view>

#ifndef GARUBONDO_VERSION
#error "the build defines GARUBONDO_VERSION"
#endif

namespace {

constexpr std::string_view kUsage =
    "Usage: garubondo [OPTION]\n"
    "A falling-block puzzle game with a mean streak, in a 640x480 window.\n"
    "\n"
    "Options:\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Controls:\n"
    "  Enter        start a game on the title; back to the title after the game is over\n"
    "  Left, Right  move the piece\n"
    "  Up           turn the piece\n"
    "  Down         drop faster\n"
    "  N            the interjection\n"
    "  F11          fullscreen on/off\n"
    "\n"
    "Gamepads (any number, plugged in at any time, beside the keyboard):\n"
    "  d-pad or left stick  as the arrow keys (a diagonal holds two)\n"
    "  A or Start           as Enter\n"
    "  Y                    as N\n";

}  // namespace

CommandLine read_command_line(int argc, const char* const argv[], std::ostream& out,
                              std::ostream& err) {
    // With no arguments the loop does not run, and the default result is returned: play, with
    // status 0.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return {false, 0};
        }
        if (arg == "--version") {
            // The version is spliced in at compile time from GARUBONDO_VERSION, which the #error
            // above makes the build define.
            out << "garubondo " GARUBONDO_VERSION "\n";
            return {false, 0};
        }
        err << "garubondo: unknown option '" << arg << "'\n"
            << "Try 'garubondo --help' for the options.\n";
        return {false, 2};
    }
    return {};
}
