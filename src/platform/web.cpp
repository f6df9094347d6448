// The game in a web page: the browser's display callback runs the frames (src/app/web_main.cpp),
// the page has no threads, and the assets are packed at the root of the page's file system.
#include "platform/platform.h"

std::string program_folder() { return "/"; }

unsigned picture_decoding_threads() { return 0; }

// A wait would freeze the page: the page's loop paces the frames and pauses without focus.
bool kit_may_wait() { return false; }

// WebGL is often drawn by the processor, then far slower than SDL's own software renderer.
bool window_draws_in_software() { return true; }

// A page gets no signals: it ends with its tab.
TerminationWatch::TerminationWatch() = default;
TerminationWatch::~TerminationWatch() = default;
bool TerminationWatch::requested() const { return false; }
