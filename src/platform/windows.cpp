// The game as a Windows program: the user's display languages, a native loop that the kit paces,
// pictures decoded on a few threads, the program's folder asked of Windows, Ctrl+C in its
// console ending the game as a closed window does, files written through wide (UTF-16) names,
// and standard streams that pass bytes unchanged and reach the console the game was started from.
#include "platform/platform.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <thread>

#include "platform/utf8_path.h"

namespace {

// The console calls its handlers on a thread of its own.
std::atomic<bool> termination_requested = false;

// Ctrl+C and Ctrl+Break in the console the game was started from. Closing that console, logging
// off and shutting down end the process whatever a handler returns: those are left to Windows.
// Windows has no polite kill: Task Manager ends a process outright.
BOOL WINAPI note_console_event(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    termination_requested = true;
    return TRUE;
}

bool has_handle(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A stream with no file behind it is left alone: the C library ends a program that sets the
// mode of a file that is not there.
void use_binary_mode(FILE* stream) {
    const int fd = _fileno(stream);
    if (fd >= 0) _setmode(fd, _O_BINARY);
}

}  // namespace

std::string preferred_languages() {
    // The user's display languages, most wanted first, as "ja-JP\0en-US\0\0".
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return "";
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return "";
    std::string list;
    for (const wchar_t* name = names.c_str(); *name; name += std::wcslen(name) + 1) {
        if (!list.empty()) list += ':';
        list += utf8_of(std::filesystem::path(name));
    }
    return list;
}

std::string_view preferred_languages_help() {
    return "Windows' display languages put Japanese before English";
}

std::string program_folder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return "";
        if (n < path.size()) {
            path.resize(n);
            return utf8_of(std::filesystem::path(path).parent_path());
        }
        path.resize(path.size() * 2);  // a long path, cut short
    }
}

// The roaming application data folder, %APPDATA%.
std::string settings_folder() {
    const wchar_t* app_data = _wgetenv(L"APPDATA");
    if (!app_data || !*app_data) return "";
    return utf8_of(std::filesystem::path(app_data) / L"garubondo");
}

// rename() will not take the place of a file that exists.
bool replace_file(const std::string& from, const std::string& to) {
    if (MoveFileExW(path_from_utf8(from).c_str(), path_from_utf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = EACCES;
    return false;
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

// The renderer is chosen by what draws OpenGL (renderer_choice.h); SDL tries Direct3D first.
bool window_draws_in_software() { return false; }

// Every Windows has a display driver that OpenGL may draw with.
bool graphics_device_present() { return true; }

TerminationWatch::TerminationWatch() {
    termination_requested = false;
    SetConsoleCtrlHandler(note_console_event, TRUE);
}

TerminationWatch::~TerminationWatch() { SetConsoleCtrlHandler(note_console_event, FALSE); }

bool TerminationWatch::requested() const { return termination_requested; }

void use_console_streams() {
    // The game is a windows program: started from a console it gets no streams, so --help and
    // errors would go nowhere. It writes to its parent's console instead, if it has one. Streams
    // the parent sent elsewhere (a pipe, a file) stay where they are.
    const bool out_missing = !has_handle(STD_OUTPUT_HANDLE);
    const bool err_missing = !has_handle(STD_ERROR_HANDLE);
    if ((out_missing || err_missing) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (out_missing) std::freopen("CONOUT$", "w", stdout);
        if (err_missing) std::freopen("CONOUT$", "w", stderr);
    }
    // Text mode would write "\r\n" for every "\n": the output is the same bytes as on Linux.
    use_binary_mode(stdin);
    use_binary_mode(stdout);
    use_binary_mode(stderr);
}

std::string games_folder() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !*local) return "";
    return utf8_of(std::filesystem::path(local) / L"garubondo" / L"games");
}

namespace {

int opened_recording_file(const std::string& path, int flags, std::string& error) {
    // Binary: the lines end in "\n" alone, as the same game recorded anywhere else.
    const int fd = _wopen(path_from_utf8(path).c_str(),
                          _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | flags,
                          _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct _stat64 status;
    if (_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        _close(fd);
        error = "not a regular file";
        return -1;
    }
    return fd;
}

}  // namespace

int open_recording_file(const std::string& path, std::string& error) {
    return opened_recording_file(path, _O_TRUNC, error);
}

// _O_EXCL refuses any name that is there, a link included.
int create_new_recording_file(const std::string& path, std::string& error) {
    return opened_recording_file(path, _O_EXCL, error);
}

bool write_recording_at(int fd, long long offset, std::string_view text) {
    if (_lseeki64(fd, offset, SEEK_SET) != offset) return false;
    size_t done = 0;
    while (done < text.size()) {
        const unsigned chunk = static_cast<unsigned>(std::min<size_t>(text.size() - done, INT_MAX));
        const int n = _write(fd, text.data() + done, chunk);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void close_recording_file(int fd) { _close(fd); }
