// Two processes on one settings folder, as when a second game starts while the first saves:
// this one saves a change again and again while, beside each save, another process starts up
// (its start-up tries the folder with a file of its own; one try in four, in a folder not made
// yet). Every save must be on disk whole
// after it; a save lost or a file left empty is counted. Prints "lost L of N" and exits 1 if L
// is not 0.
// Usage: settings_race TRIES [FOLDER]   (a scratch folder of its own without FOLDER)
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_store.h"

namespace fs = std::filesystem;

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "Usage: settings_race TRIES [FOLDER]\n";
        return 2;
    }
    const int tries = std::atoi(argv[1]);
    std::string scratch;
    if (argc == 2) {
        std::string name = (fs::temp_directory_path() / "settings-race-XXXXXX").string();
        if (!mkdtemp(name.data())) return 2;
        scratch = name;
    }
    const std::string folder = argc == 3 ? argv[2] : scratch;
    std::ostringstream quiet;
    SettingsStore saver(folder);
    PlayerSettings settings = saver.load(quiet);
    int lost = 0;
    for (int i = 0; i < tries; ++i) {
        // Now and then the first start of all: both make the folder, and the starter removes
        // the one its try made.
        if (i % 4 == 3) fs::remove_all(folder);
        int ready[2];
        if (pipe(ready) != 0) return 2;
        const pid_t starter = fork();
        if (starter == 0) {
            close(ready[0]);
            char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(2);
            std::ostringstream said;
            SettingsStore(folder).load(said);
            _exit(0);
        }
        close(ready[1]);
        char go = 0;
        if (read(ready[0], &go, 1) != 1) return 2;
        close(ready[0]);
        settings.music_volume = i % 101;
        settings.speed = kSpeeds[static_cast<size_t>(i) % kSpeeds.size()];
        saver.save(settings, quiet);
        int status = 0;
        waitpid(starter, &status, 0);
        if (contents(saver.file()) != write_settings(settings)) ++lost;
    }
    std::cout << "lost " << lost << " of " << tries << "\n";
    if (!scratch.empty()) fs::remove_all(scratch);
    return lost == 0 ? 0 : 1;
}
