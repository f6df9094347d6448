// libFuzzer target of the settings reader: any bytes, as a settings file a crash, a disk fault or
// a hand edit can leave. It names what it refuses, never touches memory outside its input, and
// what it gives is always settings the kit can apply and write back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_file.h"

namespace {

void require(bool holds) {
    if (!holds) std::abort();
}

bool in(int value, int low, int high) { return low <= value && value <= high; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const PlayerSettings s = read_settings(text, "settings.ini", problems);
    for (const std::string& problem : problems)
        require(problem.starts_with("settings.ini"));
    require(in(s.music_volume, 0, 100) && in(s.effects_volume, 0, 100) &&
            in(s.voice_volume, 0, 100) && in(s.speed, kSpeeds.back(), kSpeeds.front()));
    // No key stands for two actions.
    for (int a = 0; a < kActionCount; ++a)
        for (const std::string& key : s.keys[a]) {
            require(!binding_conflict(s, static_cast<Action>(a), key));
            require(!key.empty());
        }
    // What it gives is written and read back as it was.
    std::vector<std::string> again;
    require(read_settings(write_settings(s), "settings.ini", again) == s && again.empty());
    return 0;
}
