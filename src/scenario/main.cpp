// garubondo-scenario FILE: runs the real game against the recording kit (see
// docs/scenario-runner.md) and prints what happened as JSON Lines.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <unistd.h>

#include "kit/media/asset_home.h"
#include "scenario/scenario_runner.h"

namespace {
// The pictures for screenshots are read from where the game reads them.
std::string asset_home() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    const std::string p(path, static_cast<size_t>(n));
    return find_asset_home(p.substr(0, p.rfind('/')));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: garubondo-scenario FILE   (FILE may be - for standard input)\n";
        return kScenarioBadFile;
    }
    const std::string name = argv[1];
    if (name == "-") return run_scenario_file(std::cin, std::cout, std::cerr, asset_home());
    std::ifstream file(name);
    // A folder opens like a file here, then reads as if it were empty.
    std::error_code ignored;
    if (!file || std::filesystem::is_directory(name, ignored)) {
        std::cerr << "bad scenario: cannot read " << name << "\n";
        return kScenarioBadFile;
    }
    return run_scenario_file(file, std::cout, std::cerr, asset_home());
}
