// How a measuring child process talks to the benchmark: one "name value" line per result on
// standard output, flushed at once so that the parent can time its arrival.
#pragma once

#include <string>

void emit(const std::string& name, double value);
void emit(const std::string& name);
