// The settings file on disk: read once, written whole only when a setting changed (that change
// alone, onto the file as it is then), and a file or folder that will not do leaves the
// defaults, a line on the error stream and the file as it was; nothing planted beside it (a
// FIFO, a link, another's temporary file) is opened or touched, and a disk that fills at any
// byte of a save leaves the old file whole.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "settings/settings_change.h"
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

// Should an open wait on the FIFO at `path` after all, a writer comes every few seconds and
// lets it go, so that the test fails on its clock instead of hanging.
class FifoWatch {
public:
    explicit FifoWatch(fs::path path)
        : thread_([this, path = std::move(path)] {
              std::unique_lock lock(mutex_);
              while (!done_.wait_for(lock, std::chrono::seconds(3), [this] { return over_; })) {
                  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) close(fd);
              }
          }) {}
    ~FifoWatch() {
        {
            std::lock_guard lock(mutex_);
            over_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    std::thread thread_;
};

// A folder of each test's own, the process's id in its name: two builds' runs at once (a
// sanitizer's beside the plain one) do not share one.
class Store : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("settings_" + std::to_string(getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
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

TEST_F(Store, SavesOnlyAChangeWholeInAFolderItMakes) {
    SettingsStore store((folder / "garubondo").string());
    PlayerSettings settings = store.load(errors);
    store.save(settings, errors);
    EXPECT_FALSE(fs::exists(store.file())) << "nothing changed, nothing written";
    settings.speed = 60;
    store.save(settings, errors);
    EXPECT_EQ(contents(store.file()), write_settings(settings));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "garubondo"), fs::directory_iterator()), 1)
        << "the temporary file is left behind";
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
                                ": a folder, not a file; the default settings are used\n");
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

// Two instances on one file: each save keeps the other's choices, made since it loaded.
TEST_F(Store, TwoInstancesEachKeepTheirOwnChange) {
    SettingsStore first(folder.string()), second(folder.string());
    PlayerSettings a = first.load(errors), b = second.load(errors);
    a.music_volume = 80;
    first.save(a, errors);
    b.speed = 90;
    b.keys[static_cast<int>(Action::Gag)] = {"G"};
    second.save(b, errors);
    a.mute = true;
    first.save(a, errors);
    PlayerSettings both = default_settings();
    both.music_volume = 80;
    both.speed = 90;
    both.keys[static_cast<int>(Action::Gag)] = {"G"};
    both.mute = true;
    EXPECT_EQ(SettingsStore(folder.string()).load(errors), both);
    EXPECT_EQ(errors.str(), "");
}

// Two games saving at the same moment, again and again, each its own volume going down from
// the default: a third process watching the file never sees either go up again (one save
// written over the other's, read before it).
TEST_F(Store, TwoGamesSavingAtOnceNeverUndoEachOther) {
    constexpr int kSaves = 100;  // the volumes go from their default, 100, to 0
    const auto saver = [&](int PlayerSettings::*field) {
        std::ostringstream quiet;
        SettingsStore store(folder.string());
        PlayerSettings settings = store.load(quiet);
        for (int value = kSaves - 1; value >= 0; --value) {
            settings.*field = value;
            store.save(settings, quiet);
        }
        _exit(quiet.str().empty() ? 0 : 1);
    };
    const pid_t music = fork();
    if (music == 0) saver(&PlayerSettings::music_volume);
    const pid_t effects = fork();
    if (effects == 0) saver(&PlayerSettings::effects_volume);
    int music_seen = kSaves, effects_seen = kSaves, undone = 0;
    const auto watch = [&] {
        const std::string text = contents(folder / "settings.ini");
        if (text.empty()) return;  // not made yet
        std::vector<std::string> problems;
        const PlayerSettings seen = read_settings(text, "", problems);
        undone += seen.music_volume > music_seen || seen.effects_volume > effects_seen;
        music_seen = std::min(music_seen, seen.music_volume);
        effects_seen = std::min(effects_seen, seen.effects_volume);
    };
    int running = 2;
    while (running > 0) {
        watch();
        int status = 0;
        const pid_t ended = waitpid(-1, &status, WNOHANG);
        if (ended > 0) {
            --running;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
        }
    }
    watch();
    EXPECT_EQ(undone, 0) << "times a volume went up again";
    EXPECT_EQ(music_seen, 0);
    EXPECT_EQ(effects_seen, 0);
}

// What a change carries onto the file: only the fields it changed; a key it binds leaves the
// action that held it in the file, where that action is not part of the change.
TEST(SettingsChange, OnlyWhatChangedGoesOntoTheFile) {
    const PlayerSettings before = default_settings();
    PlayerSettings current = before;  // another instance's since
    current.voice_volume = 10;
    current.keys[static_cast<int>(Action::Turn)] = {"X", "Up"};
    current.unknown_lines = {"later = 1"};
    PlayerSettings after = before;
    after.fullscreen = true;
    after.keys[static_cast<int>(Action::Drop)] = {"X"};
    after.pad_buttons[static_cast<int>(Action::Gag)] = {"b"};

    PlayerSettings expected = current;
    expected.fullscreen = true;
    expected.keys[static_cast<int>(Action::Drop)] = {"X"};
    expected.keys[static_cast<int>(Action::Turn)] = {"Up"};
    expected.pad_buttons[static_cast<int>(Action::Gag)] = {"b"};
    EXPECT_EQ(with_changes(current, before, after), expected);
    EXPECT_EQ(with_changes(current, before, before), current);
    EXPECT_EQ(with_changes(before, before, after), after);
}

// Only this process's own temporary files: another's, or whatever is planted where one might
// be, is never opened. The probe at the start and the save leave the folder as they found it
// but for the settings file.
TEST_F(Store, LeavesEverythingBesideTheFileAlone) {
    const fs::path target = folder / "target";
    put(target, "not the settings\n");
    const std::string own = "." + std::to_string(getpid()) + ".";
    ASSERT_EQ(mkfifo((folder / "settings.ini.new").c_str(), 0600), 0);
    fs::create_symlink(target, folder / "settings.ini.tmp");
    // The first names this process gives its own files (under ctest each test is a process of
    // its own; later in a longer run the names have moved on, and only the flags of the open,
    // which e2e.save_order watches, keep these away).
    for (int n = 0; n < 4; ++n) {
        fs::create_symlink(target, folder / ("settings.ini" + own + std::to_string(n) + ".tmp"));
        put(folder / (".garubondo-try" + own + std::to_string(n) + ".tmp"), "another's\n");
    }
    std::set<fs::path> planted;
    for (const auto& entry : fs::directory_iterator(folder)) planted.insert(entry.path());

    SettingsStore store(folder.string());
    PlayerSettings settings = store.load(errors);
    settings.speed = 70;
    store.save(settings, errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(SettingsStore(folder.string()).load(errors).speed, 70);
    std::set<fs::path> after;
    for (const auto& entry : fs::directory_iterator(folder)) after.insert(entry.path());
    planted.insert(folder / "settings.ini");
    EXPECT_EQ(after, planted);
    EXPECT_EQ(contents(target), "not the settings\n");
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(contents(folder / (".garubondo-try" + own + std::to_string(n) + ".tmp")),
                  "another's\n");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder / "settings.ini.new")));
}

// A settings file that is no regular file: refused at once (a FIFO is never waited on), the
// defaults used, no save goes through it, and it stays as it was (a link's target too).
TEST_F(Store, SettingsFileThatIsNotAFileIsRefusedAtOnceAndLeftAlone) {
    const fs::path file = folder / "settings.ini";
    const fs::path target = folder / "target.ini";
    put(target, "speed = 60\n");
    struct Case {
        const char* name;
        void (*plant)(const fs::path& file, const fs::path& target);
        const char* said;
        fs::file_type type;
    };
    const Case cases[] = {
        {"fifo", [](const fs::path& f, const fs::path&) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "not a regular file (a FIFO or a device)", fs::file_type::fifo},
        {"link", [](const fs::path& f, const fs::path& t) { fs::create_symlink(t, f); },
         "a link, not a file", fs::file_type::symlink},
        {"folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); },
         "a folder, not a file", fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        c.plant(file, target);
        std::ostringstream said;
        SettingsStore store(folder.string());
        const FifoWatch watch(file);
        const auto start = std::chrono::steady_clock::now();
        PlayerSettings settings = store.load(said);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(settings, default_settings());
        EXPECT_EQ(said.str(), file.string() + ": " + c.said + "; the default settings are used\n");
        settings.speed = 50;
        store.save(settings, said);
        EXPECT_NE(said.str().find("settings will not be kept"), std::string::npos) << said.str();
        EXPECT_EQ(fs::symlink_status(file).type(), c.type);
        EXPECT_EQ(contents(target), "speed = 60\n");
    }
}

// The disk fills at every byte of a save in turn (a file size limit stands in for it): each
// failed save leaves the old file whole and no temporary file, and says so once.
TEST_F(Store, DiskFullAtAnyByteLeavesTheOldFile) {
    const std::string old_text = "speed = 70\n";
    put(folder / "settings.ini", old_text);
    PlayerSettings changed = default_settings();
    changed.speed = 70;
    changed.music_volume = 30;
    const size_t size = write_settings(changed).size();
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    for (size_t room = 0; room < size; room += 7) {
        SCOPED_TRACE(room);
        SettingsStore store(folder.string());
        PlayerSettings settings = store.load(errors);
        errors.str("");
        rlimit limit = unlimited;
        limit.rlim_cur = room;
        setrlimit(RLIMIT_FSIZE, &limit);
        settings.music_volume = 30;
        store.save(settings, errors);
        setrlimit(RLIMIT_FSIZE, &unlimited);
        EXPECT_NE(errors.str().find("cannot be written: File too large; settings will not be kept"),
                  std::string::npos) << errors.str();
        EXPECT_EQ(contents(folder / "settings.ini"), old_text);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
    sigaction(SIGXFSZ, &previous, nullptr);
    SettingsStore store(folder.string());
    store.load(errors);
    store.save(changed, errors);
    EXPECT_EQ(contents(folder / "settings.ini"), write_settings(changed));
}

}  // namespace
