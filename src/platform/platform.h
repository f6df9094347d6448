// Where the platforms differ: every platform supplies what is declared here in one file of its own
// (linux.cpp, web.cpp, windows.cpp), and the build compiles the one it targets (GARUBONDO_PLATFORM in
// CMakeLists.txt). Reading that file tells everything the platform does its own way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The folder the running program was started from; "" when it cannot be found.
std::string program_folder();

// The languages the player reads, most wanted first, as a colon list of locale or language
// names ("fr:ja_JP.UTF-8", "en-US:ja"). Empty where the player's system gives none, or only the
// neutral C locale.
std::string preferred_languages();
// Where preferred_languages looks, in words for --help: completes "Japanese where ..., else
// English" on a line of the help's own.
std::string_view preferred_languages_help();

// The folder the player's games are kept in, in UTF-8; "" where the system names none (the web
// page's is in its file system, kept in the browser's IndexedDB by web/games.js).
std::string games_folder();

// The folder of the player's settings file, in UTF-8; "" where the system names none.
std::string settings_folder();

// Whether the game's data file at `path` is on its way to the program but not there yet: a web
// page fetches the pictures and sounds after the title's while the title shows.
bool asset_arriving(const std::string& path);

// How many threads decode pictures while the game loads; 0: each picture is decoded by the
// thread that takes it.
unsigned picture_decoding_threads();

// Whether the kit may hold the game's thread: to sleep until each frame is due (it then owns
// the frame pacing) and to wait on the window's events while the window is inactive. Where it
// may not, whoever runs the frames paces them.
bool thread_may_wait();

// Whether the window's drawing surface keeps the game's 640x480 pixels, for the system around it
// to scale, instead of following the window's size and the screen's density.
bool window_keeps_game_pixels();

// Whether the window draws with SDL's software renderer at once, without trying the graphics
// card first.
bool window_draws_in_software();

// Whether the machine may have a graphics device for OpenGL to draw with; false only where it
// surely has none, so that OpenGL could only draw on the processor.
bool graphics_device_present();

// Ctrl+C (and on Linux a polite kill, SIGTERM) ends the game through its normal exit, like
// closing the window: while a watch lives, the request only raises a flag. One watch at a time.
class TerminationWatch {
public:
    TerminationWatch();
    ~TerminationWatch();  // puts the previous handlers back
    TerminationWatch(const TerminationWatch&) = delete;
    TerminationWatch& operator=(const TerminationWatch&) = delete;

    bool requested() const;
};

// The desktop programs only (Linux, Windows): a web page has no standard streams to speak of.

// Called first thing in a program's main: afterwards std::cout and std::cerr reach the console
// the program was started from (or wherever its parent sent them), byte for byte.
void use_console_streams();

// The files the programs keep and read (the player's settings, kept games, the runner's
// screenshots); on the web page only its kept games, in its file system in memory, which the
// page copies to the browser's storage (web/games.js), as it keeps the settings there itself
// (web/settings.js). Every path is UTF-8; a reason is in words, without the
// file's name, for the caller to put after it.
//
// write_whole_file is the one way the game writes such a file whole: `text` goes into a new
// temporary file of this process's own beside `path` (a name no other process or call uses,
// created exclusively, so never another's file, a link or a FIFO planted there), is flushed to
// the disk, renamed over `path`, and the folder is flushed, so that whoever opens `path` finds
// the old file or the new one whole, after a kill or a power cut alike. The folder must exist.
// A `path` that is a link, a folder, a FIFO or a device is refused and left as it is. False
// with the reason, the temporary file gone.
bool write_whole_file(const std::string& path, std::string_view text, std::string& reason);
// Whether `folder` takes a file: an empty temporary file of this process's own made there and
// removed, nothing else touched. False with the reason.
bool folder_takes_files(const std::string& folder, std::string& reason);

// Two games changing one file take turns: while a lock lives, another process's lock of the same
// folder waits (a save's moment) for it to go. A lock held for longer, by a process stuck or
// hostile, is waited for kFolderLockWaitSeconds at most, then the save goes on without it: long
// enough for a save of the other's held up by a busy disk's flush.
inline constexpr int kFolderLockWaitSeconds = 10;
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    long long handle_;
    bool held_ = false;
};

// open_file_to_read opens a file the game reads (settings, a scenario, a recording) without
// waiting: anything but a regular file (a FIFO, a device, a folder) is refused at once, and so
// is a link unless `follow_link` (a file the player names may be one; the game's own may not).
// Its descriptor, or -1 with the reason in `error`; errno is ENOENT where there is nothing.
int open_file_to_read(const std::string& path, bool follow_link, std::string& error);
// Up to `size` bytes of the file into `buffer`: how many, 0 at its end, -1 on an error (errno).
long long read_file(int fd, char* buffer, size_t size);
void close_file(int fd);

// The file a recording is written to: written at any offset and cut short in place, which only
// a regular file on disk allows. Failures leave the reason in errno.
// open_recording_file creates a new file at the UTF-8 `path`, not inherited by child processes:
// anything already there (a file, a link, a FIFO) is refused and left as it is. Its descriptor,
// or -1 with the reason in `error`; close it with close_file.
int open_recording_file(const std::string& path, std::string& error);
bool write_recording_at(int fd, long long offset, std::string_view text);
bool cut_recording_at(int fd, long long size);
