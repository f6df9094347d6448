// The settings store tells whoever listens (the window's notices) each failure it says on the
// error stream: the one the player must know of, once, whatever went wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "settings/settings_store.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsStoreFailures, EachIsHeardAsItIsSaid) {
    const fs::path root = fs::path(::testing::TempDir()) / "settings_failures";
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> make;  // the folder, made or planted
        bool change;                                         // a change saved after the load
        std::vector<SettingsFailure> heard;
    };
    const std::vector<Case> cases = {
        {"a good file", [](const fs::path& f) {
             fs::create_directories(f);
             std::ofstream(f / "settings.ini") << "music_volume = 50\n";
         }, true, {}},
        {"a line not understood", [](const fs::path& f) {
             fs::create_directories(f);
             std::ofstream(f / "settings.ini") << "music_volume = loud\nspeed = 90\n";
         }, false, {SettingsFailure::LineRefused}},
        {"a folder where the file should be, then a change",
         [](const fs::path& f) { fs::create_directories(f / "settings.ini"); }, true,
         {SettingsFailure::FileUnreadable, SettingsFailure::NotKept}},
        // A file where the folder should be: nothing can be kept, and a change says so no more.
        {"a file where the folder should be", [](const fs::path& f) { std::ofstream(f) << "x"; },
         true, {SettingsFailure::NotKept}},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path folder = root / "garubondo";
        c.make(folder);
        std::vector<SettingsFailure> heard;
        std::ostringstream errors;
        SettingsStore store(folder.string());
        store.on_failure([&](SettingsFailure f) { heard.push_back(f); });
        PlayerSettings settings = store.load(errors);
        if (c.change) {
            settings.speed = 60;
            store.save(settings, errors);
        }
        EXPECT_EQ(heard, c.heard) << c.what << "; said: " << errors.str();
        EXPECT_EQ(errors.str().empty(), c.heard.empty()) << c.what;
    }
    // No folder at all (--no-settings aside, a system with nowhere to keep them).
    std::vector<SettingsFailure> heard;
    std::ostringstream errors;
    SettingsStore nowhere("");
    nowhere.on_failure([&](SettingsFailure f) { heard.push_back(f); });
    nowhere.load(errors);
    EXPECT_EQ(heard, std::vector{SettingsFailure::NotKept});
    fs::remove_all(root);
}

}  // namespace
