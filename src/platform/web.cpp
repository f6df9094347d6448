// The game in a web page: the browser's display callback runs the frames (src/app/web_main.cpp),
// the page has no threads, and the assets are packed at the root of the page's file system.
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <emscripten.h>
#include <fcntl.h>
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

// The page mounts the browser's IndexedDB here before the game starts and copies it back about
// once a second while a game plays (web/games.js).
std::string games_folder() { return "/games"; }

// The page's file system is in memory (the games folder copied to IndexedDB by the page): a
// file is written in place as on a disk, nothing there is a link or another's.
namespace {

int opened_recording_file(const std::string& path, int flags, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | flags, 0644);
    if (fd < 0) error = std::strerror(errno);
    return fd;
}

}  // namespace

int open_recording_file(const std::string& path, std::string& error) {
    return opened_recording_file(path, O_TRUNC, error);
}

int create_new_recording_file(const std::string& path, std::string& error) {
    return opened_recording_file(path, O_EXCL, error);
}

bool write_recording_at(int fd, long long offset, std::string_view text) {
    const ssize_t n = pwrite(fd, text.data(), text.size(), static_cast<off_t>(offset));
    return n == static_cast<ssize_t>(text.size());
}

void close_recording_file(int fd) { close(fd); }

bool replace_file(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}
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
