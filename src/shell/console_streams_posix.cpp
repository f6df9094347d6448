#include "shell/console_streams.h"

// A program gets its terminal's streams from its parent, and they pass bytes as they are.
void use_console_streams() {}
