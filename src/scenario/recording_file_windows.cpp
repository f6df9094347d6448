/*
 * Keeps the recording-file contract with the C runtime's low-level calls: the UTF-8 path is turned
 * into a wide one, the descriptor is not inherited, and a write at an offset is a seek followed by
 * writes.
 */
#include "scenario/recording_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "kit/media/utf8_path.h"

int open_recording_file(const std::string& path, std::string& error) {
    // Binary: the lines end in "\n" alone, as the same game recorded anywhere else.
    const int fd = _wopen(path_from_utf8(path).c_str(),
                          _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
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

bool write_recording_at(int fd, long long offset, std::string_view text) {
    // _write has no offset of its own, so the file position is moved first; every write goes
    // through this seek.
    if (_lseeki64(fd, offset, SEEK_SET) != offset) return false;
    size_t done = 0;
    while (done < text.size()) {
        // _write takes an unsigned count and returns an int, so a piece is at most INT_MAX bytes.
        const unsigned chunk = static_cast<unsigned>(std::min<size_t>(text.size() - done, INT_MAX));
        const int n = _write(fd, text.data() + done, chunk);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool cut_recording_at(int fd, long long size) {
    // _chsize_s returns its error instead of setting errno; it is copied into errno so callers
    // find the reason there, as for the other calls.
    const errno_t failure = _chsize_s(fd, size);
    if (failure != 0) errno = failure;
    return failure == 0;
}

void close_recording_file(int fd) { _close(fd); }
