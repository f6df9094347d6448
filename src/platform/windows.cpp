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
#include <cstdint>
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

// Windows' words for its last error.
std::string last_error_words() {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, GetLastError(), 0, reinterpret_cast<LPWSTR>(&text), 0,
                                   nullptr);
    if (n == 0 || !text) return "error " + std::to_string(GetLastError());
    std::wstring words(text, n);
    LocalFree(text);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.'))
        words.pop_back();
    return utf8_of(std::filesystem::path(words));
}

bool missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// A new file beside `beside` that no other process or call ever names (the process's id and a
// count), created exclusively (CREATE_NEW): whatever is already there is stepped over.
HANDLE create_own_file(const std::string& beside, std::string& name, std::string& reason) {
    static std::atomic<unsigned> count = 0;
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
        name = beside + "." + std::to_string(GetCurrentProcessId()) + "." +
               std::to_string(count++) + ".tmp";
        const HANDLE file = CreateFileW(path_from_utf8(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            reason = "cannot be written: " + last_error_words();
            return INVALID_HANDLE_VALUE;
        }
    }
    reason = "cannot be written: no free name for a temporary file";
    return INVALID_HANDLE_VALUE;
}

// What stands at `path`, if anything, refused unless a plain file (not a folder, not a link).
bool replaceable(const std::string& path, std::string& reason) {
    const DWORD attributes = GetFileAttributesW(path_from_utf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (missing(GetLastError())) return true;
        reason = "cannot be replaced: " + last_error_words();
        return false;
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        reason = "a link, not a file: left as it is";
        return false;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        reason = "not a file: left as it is";
        return false;
    }
    return true;
}

bool write_all(HANDLE file, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size(), 1 << 30));
        if (!WriteFile(file, text.data(), chunk, &written, nullptr) || written == 0) return false;
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace

bool write_whole_file(const std::string& path, std::string_view text, std::string& reason) {
    if (!replaceable(path, reason)) return false;
    std::string temporary;
    const HANDLE file = create_own_file(path, temporary, reason);
    if (file == INVALID_HANDLE_VALUE) return false;
    // Flushed before the move: after a power cut the name never stands for a file not written.
    bool done = write_all(file, text) && FlushFileBuffers(file);
    if (!done) reason = "cannot be written: " + last_error_words();
    CloseHandle(file);
    if (done && !replaceable(path, reason)) done = false;
    // rename() will not take the place of a file that exists; WRITE_THROUGH returns once the
    // move is on the disk, which stands for the folder's flush.
    if (done && !MoveFileExW(path_from_utf8(temporary).c_str(), path_from_utf8(path).c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        done = false;
        reason = "cannot be replaced: " + last_error_words();
    }
    if (!done) DeleteFileW(path_from_utf8(temporary).c_str());
    return done;
}

bool folder_takes_files(const std::string& folder, std::string& reason) {
    std::string temporary;
    const HANDLE file =
        create_own_file(utf8_of(path_from_utf8(folder) / ".garubondo-try"), temporary, reason);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    DeleteFileW(path_from_utf8(temporary).c_str());
    return true;
}

// A named mutex stands for the folder, as Windows locks no folder: its name is the folder's path
// hashed (FNV-1a), the same in every build.
FolderLock::FolderLock(const std::string& folder) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : folder) hash = (hash ^ c) * 1099511628211ull;
    const std::wstring name = L"Local\\garubondo-folder-" + std::to_wstring(hash);
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    handle_ = reinterpret_cast<intptr_t>(mutex);
    if (!mutex) return;
    const DWORD waited = WaitForSingleObject(mutex, 1000);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

FolderLock::~FolderLock() {
    const HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
    if (!mutex) return;
    if (held_) ReleaseMutex(mutex);
    CloseHandle(mutex);
}

int open_file_to_read(const std::string& path, bool follow_link, std::string& error) {
    const std::wstring name = path_from_utf8(path).wstring();
    const DWORD refused = FILE_ATTRIBUTE_DIRECTORY | (follow_link ? 0 : FILE_ATTRIBUTE_REPARSE_POINT);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & refused)) {
        error = attributes & FILE_ATTRIBUTE_DIRECTORY ? "a folder, not a file" : "a link, not a file";
        errno = EINVAL;
        return -1;
    }
    // Not following, the link itself is opened, were one put there since; a pipe or a device is
    // refused by its type before anything reads from it.
    const HANDLE file = CreateFileW(
        name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, follow_link ? FILE_ATTRIBUTE_NORMAL : FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const bool gone = missing(GetLastError());
        error = last_error_words();
        errno = gone ? ENOENT : EACCES;
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
        (information.dwFileAttributes & refused)) {
        CloseHandle(file);
        error = "not a regular file (a pipe, a device or a link)";
        errno = EINVAL;
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        error = std::strerror(errno);
    }
    return fd;
}

long long read_file(int fd, char* buffer, size_t size) {
    return _read(fd, buffer, static_cast<unsigned>(std::min<size_t>(size, INT_MAX)));
}

void close_file(int fd) { _close(fd); }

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

int open_recording_file(const std::string& path, std::string& error) {
    // Binary: the lines end in "\n" alone, as the same game recorded anywhere else.
    // _O_EXCL: a recording never takes the place of a file.
    const int fd = _wopen(path_from_utf8(path).c_str(),
                          _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        error = errno == EEXIST ? "it is there already, and a recording never replaces a "
                                  "file: name a new one"
                                : std::strerror(errno);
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

bool cut_recording_at(int fd, long long size) {
    const errno_t failure = _chsize_s(fd, size);
    if (failure != 0) errno = failure;
    return failure == 0;
}

