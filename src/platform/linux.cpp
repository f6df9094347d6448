// The game as a Linux program: a native loop that the kit paces, pictures decoded on a few
// threads, the program's folder read from /proc, signals that end the game as a closed window
// does, and files and streams as POSIX has them.
#include "platform/platform.h"

#include "platform/graphics_devices.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

volatile std::sig_atomic_t termination_requested = 0;
struct sigaction previous_interrupt {};
struct sigaction previous_terminate {};

void note_signal(int) { termination_requested = 1; }

}  // namespace

// As gettext reads the environment: the locale is the first set one of LC_ALL, LC_MESSAGES,
// LANG; where it is unset, C or POSIX (with or without a codeset) there is no language, and
// LANGUAGE is ignored. Otherwise the colon list LANGUAGE comes first, then the locale.
std::string preferred_languages() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    const std::string bare = locale.substr(0, locale.find('.'));
    if (bare.empty() || bare == "C" || bare == "POSIX") return "";
    const char* list = std::getenv("LANGUAGE");
    return list && *list ? std::string(list) + ":" + locale : locale;
}

std::string_view preferred_languages_help() {
    return "the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) is ja*";
}

std::string program_folder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string program(path, static_cast<size_t>(n));
    return program.substr(0, program.rfind('/'));
}

// As the XDG base directories have it: $XDG_CONFIG_HOME if set to a full path, else ~/.config.
std::string settings_folder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return std::string(config) + "/garubondo";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/garubondo";
    return "";
}

bool replace_file(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

unsigned picture_decoding_threads() {
    // Decoding is the processor's work: one thread a core, within reason.
    constexpr unsigned kMaxThreads = 4;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

bool thread_may_wait() { return true; }

// Every file of the game is installed with it.
bool asset_arriving(const std::string&) { return false; }

// The window follows its size and the screen's density.
bool window_keeps_game_pixels() { return false; }

// The renderer is chosen by what draws OpenGL (renderer_choice.h).
bool window_draws_in_software() { return false; }

bool graphics_device_present() { return graphics_device_under("/dev"); }

TerminationWatch::TerminationWatch() {
    termination_requested = 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_interrupt);
    sigaction(SIGTERM, &action, &previous_terminate);
}

TerminationWatch::~TerminationWatch() {
    sigaction(SIGINT, &previous_interrupt, nullptr);
    sigaction(SIGTERM, &previous_terminate, nullptr);
}

bool TerminationWatch::requested() const { return termination_requested != 0; }

// A program gets its terminal's streams from its parent, and they pass bytes as they are.
void use_console_streams() {}

std::string games_folder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return std::string(data) + "/garubondo/games";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/garubondo/games";
    return "";
}

namespace {

int opened_recording_file(const std::string& path, int flags, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        error = "not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace

int open_recording_file(const std::string& path, std::string& error) {
    return opened_recording_file(path, O_TRUNC, error);
}

int create_new_recording_file(const std::string& path, std::string& error) {
    return opened_recording_file(path, O_EXCL | O_NOFOLLOW, error);
}

bool write_recording_at(int fd, long long offset, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = pwrite(fd, text.data() + done, text.size() - done,
                                 static_cast<off_t>(offset + static_cast<long long>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void close_recording_file(int fd) { close(fd); }
