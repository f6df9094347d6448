// garubondo-scenario [--language ja|en] FILE: runs the real game against the recording kit
// (see docs/scenario-runner.md) and prints what happened as JSON Lines.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "kit/media/asset_home.h"
#include "scenario/scenario_runner.h"
#include "scenario/shot_paths.h"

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
    // Screenshots show the Japanese pictures unless asked for the English ones.
    std::optional<PictureLanguage> language = PictureLanguage::Japanese;
    if (argc == 4 && std::string_view(argv[1]) == "--language") {
        language = picture_language_named(argv[2]);
        if (!language) {
            std::cerr << "garubondo-scenario: unknown language '" << argv[2]
                      << "': use ja or en\n";
            return kScenarioBadFile;
        }
        argv += 2;
        argc -= 2;
    }
    if (argc != 2) {
        std::cerr << "usage: garubondo-scenario [--language ja|en] FILE   (FILE may be - for "
                     "standard input)\n";
        return kScenarioBadFile;
    }
    Scenario s;
    std::string error;
    if (!read_scenario_file(argv[1], s, error) || !check_shot_paths(s, error)) {
        std::cerr << "bad scenario: " << error << "\n";
        return kScenarioBadFile;
    }
    return run_scenario(s, std::cout, std::cerr, asset_home(), *language);
}
