// garubondo-soak [FRAMES [SEED]]: runs the soak and prints what it reached; exit 1 if an
// invariant broke.
#include <cstdlib>
#include <iostream>

#include "soak.h"

int main(int argc, char** argv) {
    SoakOptions options;
    if (argc > 1) options.frames = std::atol(argv[1]);
    if (argc > 2) options.seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const SoakReport report = run_soak(options);
    std::cout << describe(report);
    return report.violation.empty() ? 0 : 1;
}
