// The file a recording is written to: written at any offset and cut short in place, which only
// a regular file on disk allows. Each system has its own file: recording_file_*.cpp. Failures
// leave the reason in errno.
#pragma once

#include <string>
#include <string_view>

// Creates (or empties) the file at the UTF-8 `path`, not inherited by child processes; its
// descriptor, or -1 with the reason in `error`.
int open_recording_file(const std::string& path, std::string& error);
bool write_recording_at(int fd, long long offset, std::string_view text);
bool cut_recording_at(int fd, long long size);
void close_recording_file(int fd);
