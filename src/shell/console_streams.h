// The standard streams a program writes its help, errors and output to. Each system has its own
// file: console_streams_*.cpp.
#pragma once

// Called first thing in main: afterwards std::cout and std::cerr reach the console the program
// was started from (or wherever its parent sent them), byte for byte.
void use_console_streams();
