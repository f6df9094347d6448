/*
 * A streambuf over a file descriptor: open gets it from open_file_to_read, underflow refills a 64
 * KiB buffer on each read, and the destructor closes it.
 */
#include "platform/file_reader.h"

#include <cerrno>

#include "platform/platform.h"

FileReader::~FileReader() {
    if (fd_ >= 0) close_file(fd_);
}

bool FileReader::open(const std::string& path, bool follow_link, std::string& error) {
    fd_ = open_file_to_read(path, follow_link, error);
    // A path through a plain file (ENOTDIR) has nothing at its end either.
    missing_ = fd_ < 0 && (errno == ENOENT || errno == ENOTDIR);
    return fd_ >= 0;
}

FileReader::int_type FileReader::underflow() {
    if (fd_ < 0 || failed_) return traits_type::eof();
    const long long n = read_file(fd_, buffer_.data(), buffer_.size());
    if (n <= 0) {
        // Zero is the file's end. Only an error sets failed_, which stops every later read.
        failed_ = n < 0;
        return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(buffer_[0]);
}
