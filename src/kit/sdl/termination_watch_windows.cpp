#include "kit/sdl/termination_watch.h"

#include <windows.h>

#include <atomic>

namespace {

// The console calls its handlers on a thread of its own.
std::atomic<bool> termination_requested = false;

// Ctrl+C and Ctrl+Break in the console the game was started from. Closing that console, logging
// off or shutting down end the process whatever a handler returns, so those are left alone.
BOOL WINAPI note_console_event(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    termination_requested = true;
    return TRUE;
}

}  // namespace

TerminationWatch::TerminationWatch() {
    termination_requested = false;
    SetConsoleCtrlHandler(note_console_event, TRUE);
}

TerminationWatch::~TerminationWatch() { SetConsoleCtrlHandler(note_console_event, FALSE); }

bool TerminationWatch::requested() const { return termination_requested; }
