// The settings file on disk: read once, written whole only when a setting changed, and a file or
// folder that will not do leaves the defaults, a line on the error stream and the file as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <fstream>
#include <sstream>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_store.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class Store : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::ostringstream errors;
};

TEST_F(Store, MissingFileGivesTheDefaultsSilently) {
    SettingsStore store((folder / "garubondo").string());
    EXPECT_EQ(store.load(errors), default_settings());
    EXPECT_EQ(errors.str(), "");
    EXPECT_FALSE(fs::exists(folder / "garubondo"));
}

// The start's try of a settings folder several levels deep (a config home not made yet) leaves
// none of the folders it made.
TEST_F(Store, TheStartsTryLeavesNoFolderBehind) {
    SettingsStore store((folder / "config" / "deeper" / "garubondo").string());
    EXPECT_EQ(store.load(errors), default_settings());
    EXPECT_EQ(errors.str(), "");
    EXPECT_FALSE(fs::exists(folder / "config"));
}

// A named pipe in the file's place is named and never opened: reading it would wait for a
// writer for ever.
TEST_F(Store, NamedPipeInTheFilesPlaceIsNotRead) {
    SettingsStore store(folder.string());
    ASSERT_EQ(mkfifo(store.file().c_str(), 0600), 0);
    auto loading = std::async(std::launch::async, [&] { return store.load(errors); });
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Lets the reader go, so that the test ends.
        close(open(store.file().c_str(), O_WRONLY | O_NONBLOCK));
        FAIL() << "the load waits on the named pipe";
    }
    EXPECT_EQ(loading.get(), default_settings());
    EXPECT_NE(errors.str().find("not a file"), std::string::npos) << errors.str();
}

// A NUL byte inside the file is one bad line: the lines after it are read all the same.
TEST_F(Store, LinesAfterANulByteAreRead) {
    SettingsStore store(folder.string());
    using namespace std::string_literals;
    put(store.file(), "music_volume = 30\nspeed = 8\0\nvoice_volume = 20\n"s);
    const PlayerSettings settings = store.load(errors);
    EXPECT_EQ(settings.music_volume, 30);
    EXPECT_EQ(settings.voice_volume, 20);
    EXPECT_NE(errors.str(), "");
}

TEST_F(Store, SavesOnlyAChangeWholeInAFolderItMakes) {
    SettingsStore store((folder / "garubondo").string());
    PlayerSettings settings = store.load(errors);
    store.save(settings, errors);
    EXPECT_FALSE(fs::exists(store.file())) << "nothing changed, nothing written";
    settings.speed = 60;
    store.save(settings, errors);
    EXPECT_EQ(contents(store.file()), write_settings(settings));
    EXPECT_FALSE(fs::exists(store.file() + ".new"));
    EXPECT_EQ(SettingsStore((folder / "garubondo").string()).load(errors), settings);
    EXPECT_EQ(errors.str(), "");
}

TEST_F(Store, WrongFileIsNamedAndLeftAsItWas) {
    const std::string text = "speed = 70\nleft = Nowhere\nfuture = 1\n";
    put(folder / "settings.ini", text);
    SettingsStore store(folder.string());
    const PlayerSettings settings = store.load(errors);
    EXPECT_EQ(settings.speed, 70);
    EXPECT_EQ(errors.str(), (folder / "settings.ini").string() +
                                ":2: \"Nowhere\" is not a key; left keeps its default\n");
    store.save(settings, errors);
    EXPECT_EQ(contents(folder / "settings.ini"), text) << "unchanged settings leave the file be";
}

TEST_F(Store, FolderInTheFilesPlaceGivesTheDefaults) {
    fs::create_directories(folder / "settings.ini");
    SettingsStore store(folder.string());
    EXPECT_EQ(store.load(errors), default_settings());
    EXPECT_EQ(errors.str(), (folder / "settings.ini").string() +
                                ": not a file; the default settings are used\n");
}

TEST_F(Store, HugeFileIsReadOnlyInPart) {
    put(folder / "settings.ini", "speed = 80\n" + std::string(4 * kMaxSettingsFileSize, '#'));
    SettingsStore store(folder.string());
    EXPECT_EQ(store.load(errors).speed, 80);
    EXPECT_NE(errors.str().find("larger than 65536 bytes"), std::string::npos) << errors.str();
}

// A folder under a regular file cannot be made, even by root: the game plays on, said once, at
// the start, before the player changes anything.
TEST_F(Store, FolderThatCannotBeMadeIsSaidOnceAtTheStart) {
    put(folder / "plain_file", "");
    SettingsStore store((folder / "plain_file" / "garubondo").string());
    PlayerSettings settings = store.load(errors);
    EXPECT_NE(errors.str().find("settings will not be kept"), std::string::npos) << errors.str();
    settings.mute = true;
    store.save(settings, errors);
    settings.speed = 50;
    store.save(settings, errors);
    const std::string said = errors.str();
    EXPECT_NE(said.find("settings will not be kept"), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

TEST_F(Store, NoFolderKeepsNothing) {
    SettingsStore store("");
    EXPECT_EQ(store.load(errors), default_settings());
    EXPECT_EQ(errors.str(), "garubondo: no folder for the settings; settings will not be kept\n");
}

// The fixtures from disk: the good one reads without a word, the hostile one names each wrong
// line with the file's path and keeps its good lines.
TEST_F(Store, FixtureFiles) {
    const std::string fixtures = GARUBONDO_FIXTURES "/settings/";
    fs::copy_file(fixtures + "seed_every_name.ini", folder / "settings.ini");
    const PlayerSettings good = SettingsStore(folder.string()).load(errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(good.speed, 70);
    EXPECT_EQ(good.unknown_lines, std::vector<std::string>{"a_name_of_later = kept"});

    fs::copy_file(fixtures + "hostile_lines.ini", folder / "settings.ini",
                  fs::copy_options::overwrite_existing);
    const PlayerSettings hostile = SettingsStore(folder.string()).load(errors);
    std::istringstream said(errors.str());
    std::vector<int> lines;
    for (std::string line; std::getline(said, line);) {
        const std::string prefix = (folder / "settings.ini").string() + ":";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        lines.push_back(std::stoi(line.substr(prefix.size())));
    }
    std::sort(lines.begin(), lines.end());  // conflicts are found once every line is read
    EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(hostile.keys[static_cast<int>(Action::Left)], std::vector<std::string>{"A"});
    EXPECT_EQ(hostile.effects_volume, 0);
    EXPECT_EQ(hostile.speed, 100);
    EXPECT_EQ(hostile, [] {
        PlayerSettings expected = default_settings();
        expected.keys[static_cast<int>(Action::Left)] = {"A"};
        expected.effects_volume = 0;
        return expected;
    }());
}

}  // namespace
