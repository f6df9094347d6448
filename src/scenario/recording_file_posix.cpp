/*
 * Keeps the recording-file contract with POSIX calls: open with truncation and close-on-exec,
 * refuse anything but a regular file, write at an offset with pwrite, cut with ftruncate.
 */
#include "scenario/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int open_recording_file(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat status;
    // Checked after opening, so the descriptor is closed before the refusal.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        error = "not a regular file";
        return -1;
    }
    return fd;
}

bool write_recording_at(int fd, long long offset, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = pwrite(fd, text.data() + done, text.size() - done,
                                 static_cast<off_t>(offset + static_cast<long long>(done)));
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as a failure, so the loop cannot spin.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool cut_recording_at(int fd, long long size) { return ftruncate(fd, static_cast<off_t>(size)) == 0; }

void close_recording_file(int fd) { close(fd); }
