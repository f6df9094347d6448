// The game as a Linux program: a native loop that the kit paces, pictures decoded on a few
// threads, the program's folder read from /proc, signals that end the game as a closed window
// does, and files and streams as POSIX has them.
#include "platform/platform.h"

#include "platform/graphics_devices.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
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

std::string errno_words() { return std::strerror(errno); }

// All of `text` at `offset`, however many writes it takes.
bool write_fully_at(int fd, long long offset, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = pwrite(fd, text.data() + done, text.size() - done,
                                 static_cast<off_t>(offset + static_cast<long long>(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside `beside` that no other process or call ever names (the process's id and a
// count), created exclusively: a file, link or FIFO already there is stepped over, never opened.
int create_own_file(const std::string& beside, std::string& name, std::string& reason) {
    static std::atomic<unsigned> count = 0;
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
        name = beside + "." + std::to_string(getpid()) + "." + std::to_string(count++) + ".tmp";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            reason = "cannot be written: " + errno_words();
            return -1;
        }
    }
    reason = "cannot be written: no free name for a temporary file";
    return -1;
}

// What stands at `path`, if anything, refused unless a regular file.
bool replaceable(const std::string& path, std::string& reason) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) return true;
        reason = "cannot be replaced: " + errno_words();
        return false;
    }
    if (S_ISREG(status.st_mode)) return true;
    reason = S_ISLNK(status.st_mode) ? "a link, not a file: left as it is"
                                     : "not a file: left as it is";
    return false;
}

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

bool write_whole_file(const std::string& path, std::string_view text, std::string& reason) {
    if (!replaceable(path, reason)) return false;
    std::string temporary;
    const int fd = create_own_file(path, temporary, reason);
    if (fd < 0) return false;
    // Flushed before the rename: after a power cut the name never stands for a file not written.
    bool done = write_fully_at(fd, 0, text) && fsync(fd) == 0;
    if (!done) reason = "cannot be written: " + errno_words();
    if (close(fd) != 0 && done) {
        done = false;
        reason = "cannot be written: " + errno_words();
    }
    // Looked at again: what was planted meanwhile stays as it is.
    if (done && !replaceable(path, reason)) done = false;
    if (done && std::rename(temporary.c_str(), path.c_str()) != 0) {
        done = false;
        reason = "cannot be replaced: " + errno_words();
    }
    if (!done) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename is kept on the disk with the folder. A file system that cannot flush a folder
    // keeps the file all the same, only less surely through a power cut.
    const int folder = open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

bool folder_takes_files(const std::string& folder, std::string& reason) {
    std::string temporary;
    const int fd = create_own_file(folder + "/.garubondo-try", temporary, reason);
    if (fd < 0) return false;
    close(fd);
    unlink(temporary.c_str());
    return true;
}

// flock on the folder itself: no lock file to leave behind or to find planted.
FolderLock::FolderLock(const std::string& folder)
    : handle_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (handle_ < 0) return;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    const int fd = static_cast<int>(handle_);
    while (!(held_ = flock(fd, LOCK_EX | LOCK_NB) == 0) &&
           std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// Closing lets the lock go.
FolderLock::~FolderLock() {
    if (handle_ >= 0) close(static_cast<int>(handle_));
}

int open_file_to_read(const std::string& path, bool follow_link, std::string& error) {
    // Without O_NONBLOCK a FIFO's open waits for a writer; O_NOFOLLOW refuses a link.
    const int fd = open(path.c_str(),
                        O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow_link ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        const int why = errno;
        error = why == ELOOP ? "a link, not a file" : errno_words();
        errno = why;
        return -1;
    }
    struct stat status;
    const bool looked = fstat(fd, &status) == 0;
    if (!looked || !S_ISREG(status.st_mode)) {
        error = !looked ? errno_words()
                : S_ISDIR(status.st_mode) ? "a folder, not a file"
                                          : "not a regular file (a FIFO or a device)";
        close(fd);
        errno = EINVAL;
        return -1;
    }
    // A regular file's reads never wait anyway; the flag is cleared so that none sees EAGAIN.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

long long read_file(int fd, char* buffer, size_t size) {
    for (;;) {
        const ssize_t n = read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

void close_file(int fd) { close(fd); }

std::string games_folder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return std::string(data) + "/garubondo/games";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/garubondo/games";
    return "";
}

int open_recording_file(const std::string& path, std::string& error) {
    // O_EXCL: a recording never takes the place of a file, and no link or FIFO is followed.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno == EEXIST ? "it is there already, and a recording never replaces a "
                                  "file: name a new one"
                                : errno_words();
        return -1;
    }
    return fd;
}

bool write_recording_at(int fd, long long offset, std::string_view text) {
    return write_fully_at(fd, offset, text);
}

bool cut_recording_at(int fd, long long size) { return ftruncate(fd, static_cast<off_t>(size)) == 0; }
