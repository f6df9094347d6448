// The folder the running program was started from, found the same way on every system (SDL
// asks the system): UTF-8, ending in the separator, "" where it cannot be found.
#pragma once

#include <string>

std::string program_folder();
