// Where the platforms differ: every platform supplies what is declared here in one file of its own
// (linux.cpp, web.cpp, windows.cpp), and the build compiles the one it targets (GARUBONDO_PLATFORM in
// CMakeLists.txt). Reading that file tells everything the platform does its own way.
#pragma once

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

// The folder of the player's settings file, in UTF-8; "" where the system names none.
std::string settings_folder();

// Puts the file at `from` in the place of the one at `to` (UTF-8 paths, one folder) in one step:
// whoever opens `to` finds the old file or the new one, whole. Failures leave the reason in errno.
bool replace_file(const std::string& from, const std::string& to);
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

// The folder the player's games are kept in, in UTF-8; "" where the system names none.
std::string games_folder();

// The desktop programs only (Linux, Windows; a web page has no standard streams to speak of):
// called first thing in a program's main: afterwards std::cout and std::cerr reach the console
// the program was started from (or wherever its parent sent them), byte for byte.
void use_console_streams();

// The file a recording is written to: written at any offset in place, which only a regular file
// on disk allows. Failures leave the reason in errno.
// open_recording_file creates (or empties) the file at the UTF-8 `path`, not inherited by child
// processes; its descriptor, or -1 with the reason in `error`.
int open_recording_file(const std::string& path, std::string& error);
// As open_recording_file, but only a file that is not there yet: never another's, never through a
// link. A name already taken fails with errno EEXIST (and "File exists" in `error`).
int create_new_recording_file(const std::string& path, std::string& error);
bool write_recording_at(int fd, long long offset, std::string_view text);
void close_recording_file(int fd);
