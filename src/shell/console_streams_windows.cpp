#include "shell/console_streams.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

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
    // Text mode would write "\r\n" for every "\n": the output is the same bytes as on any system.
    use_binary_mode(stdin);
    use_binary_mode(stdout);
    use_binary_mode(stderr);
}
