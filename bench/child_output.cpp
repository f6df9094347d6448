/*
 * Each emit prints one line with printf and flushes stdout before returning; values use %.9g,
 * which gives up to nine significant digits.
 */
#include "child_output.h"

#include <cstdio>

void emit(const std::string& name, double value) {
    std::printf("%s %.9g\n", name.c_str(), value);
    std::fflush(stdout);
}

void emit(const std::string& name) {
    std::printf("%s\n", name.c_str());
    std::fflush(stdout);
}
