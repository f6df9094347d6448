// The game in a web page: the browser's display callback runs the frames (src/app/web_main.cpp),
// the page has no threads, and the assets are packed at the root of the page's file system.
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for any real list; a longer one is cut short, which only drops its least wanted names.
constexpr int kLanguagesRoom = 256;

}  // namespace

// navigator.languages joined by ':', as the locale's LANGUAGE lists them.
EM_JS(void, copy_browser_languages, (char* buffer, int size), {
    stringToUTF8((navigator.languages || [navigator.language || ""]).join(":"), buffer, size);
});

// The browser's languages; the page passes --language instead where the player chose one on
// the page (web/language.js).
std::string preferred_languages() {
    char list[kLanguagesRoom] = {};
    copy_browser_languages(list, kLanguagesRoom);
    return list;
}

std::string_view preferred_languages_help() {
    return "the browser's languages put Japanese before English";
}

std::string program_folder() { return "/"; }

// None: the page keeps the settings in the browser's storage and hands them to the game as a
// settings file's text (web/settings.js, src/app/web_main.cpp).
std::string settings_folder() { return ""; }

// The page's games folder, an IndexedDB mount that web/games.js reads before the game starts and
// copies back about once a second while a game plays.
std::string games_folder() { return "/games"; }

// The page's file system is in memory, the page's alone (web/games.js lets one tab at a time
// keep the games folder): nothing there is a link, a FIFO or another program's, and a write is
// whole when it returns, so the files need none of the desktop's guards beyond refusing what is
// not a regular file.
namespace {

std::string errno_words() { return std::strerror(errno); }

bool write_fully_at(int fd, long long offset, std::string_view text) {
    return pwrite(fd, text.data(), text.size(), static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(text.size());
}

}  // namespace

bool write_whole_file(const std::string& path, std::string_view text, std::string& reason) {
    const std::string temporary = path + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        reason = errno_words();
        return false;
    }
    const bool written = write_fully_at(fd, 0, text);
    if (!written) reason = errno_words();
    close(fd);
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    if (written) reason = errno_words();
    std::remove(temporary.c_str());
    return false;
}

bool folder_takes_files(const std::string& folder, std::string& reason) {
    struct stat status;
    if (stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return true;
    reason = "not a folder";
    return false;
}

// One tab keeps the folder (web/games.js): nothing to wait for.
FolderLock::FolderLock(const std::string&) : handle_(-1) {}
FolderLock::~FolderLock() = default;

int open_file_to_read(const std::string& path, bool, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY);
    struct stat status;
    if (fd >= 0 && fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return fd;
    error = fd < 0 ? errno_words() : "not a file";
    if (fd >= 0) {
        close(fd);
        errno = EISDIR;
    }
    return -1;
}

long long read_file(int fd, char* buffer, size_t size) { return read(fd, buffer, size); }

void close_file(int fd) { close(fd); }

int open_recording_file(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) error = errno_words();
    return fd;
}

bool write_recording_at(int fd, long long offset, std::string_view text) {
    return write_fully_at(fd, offset, text);
}

bool cut_recording_at(int fd, long long size) { return ftruncate(fd, static_cast<off_t>(size)) == 0; }

// web/loader.js lists the files of the packages still on their way in Module.arriving and writes
// each package into the file system as it arrives.
EM_JS(int, file_arriving, (const char* path), {
    return Module.arriving && Module.arriving.has(UTF8ToString(path)) ? 1 : 0;
});

bool asset_arriving(const std::string& path) { return file_arriving(path.c_str()) != 0; }

unsigned picture_decoding_threads() { return 0; }

// A wait would freeze the page: the page's loop paces the frames and pauses without focus.
bool thread_may_wait() { return false; }

// The browser scales the canvas to the page and the screen, smoothly and at no cost to the game.
// (Sized by SDL, a page's software framebuffer keeps CSS pixels while a high-density canvas grows
// by the pixel ratio: the picture filled only the canvas's top-left corner.)
bool window_keeps_game_pixels() { return true; }

// WebGL is often drawn by the processor, then far slower than SDL's own software renderer.
bool window_draws_in_software() { return true; }

// Never asked: the page draws in software (above).
bool graphics_device_present() { return false; }

// A page gets no signals: it ends with its tab.
TerminationWatch::TerminationWatch() = default;
TerminationWatch::~TerminationWatch() = default;
bool TerminationWatch::requested() const { return false; }
