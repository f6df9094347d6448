// A file the game reads (the settings, a scenario, a recording) as a stream, opened without
// waiting: a FIFO, a device or a folder is refused at once, in words (open_file_to_read).
#pragma once

#include <array>
#include <streambuf>
#include <string>

class FileReader : public std::streambuf {
public:
    FileReader() = default;
    ~FileReader() override;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Opens the file at the UTF-8 `path`, a link only if `follow_link`; false with the reason
    // in `error`.
    bool open(const std::string& path, bool follow_link, std::string& error);
    // After a failed open: whether nothing was there.
    bool missing() const { return missing_; }
    // Whether a read failed (a stream reading it sees an end).
    bool failed() const { return failed_; }

protected:
    int_type underflow() override;

private:
    int fd_ = -1;
    bool missing_ = false;
    bool failed_ = false;
    std::array<char, 64 * 1024> buffer_;
};
