#include "replay/recording_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "kit/kit.h"
#include "platform/platform.h"
#include "platform/utf8_path.h"
#include "scenario/file_check.h"
#include "scenario/scenario_file.h"

namespace {

// How often the file says that the frames so far are whole: a file torn mid-write is read up
// to the last of these, so a torn end loses at most this many frames (a second).
constexpr int kKeptFrames = 60;

std::string hold_line(int key, int first, int last) {
    std::string line = "hold " + key_word(key) + " " + std::to_string(first);
    if (last != first) line += " " + std::to_string(last);
    return line + "\n";
}
}  // namespace

std::unique_ptr<RecordingWriter> RecordingWriter::create(const std::string& path,
                                                         const std::string& header,
                                                         std::string& error, std::ostream& said) {
    // The last lines are written over in place, which only a file on disk allows.
    const int fd = open_recording_file(path, error);
    if (fd < 0) return nullptr;
    std::unique_ptr<RecordingWriter> writer(new RecordingWriter(fd, path, said));
    writer->last_lines_ = "frames 0\ndump 0\n";
    writer->write_out(header + "rules " + std::to_string(kRulesVersion) + "\n", writer->last_lines_, 0);
    if (writer->failed_) {
        error = std::strerror(errno);
        writer.reset();
        // The file was made just now, and holds nothing worth keeping.
        std::error_code ignored;
        std::filesystem::remove(path_from_utf8(path), ignored);
        return nullptr;
    }
    writer->quiet_ = false;
    return writer;
}

RecordingWriter::RecordingWriter(int fd, std::string path, std::ostream& said)
    : fd_(fd), path_(std::move(path)), said_(said) {}

RecordingWriter::~RecordingWriter() { close_file(fd_); }

void RecordingWriter::picked(int n, int value) {
    picks_ += " " + std::to_string(n) + ":" + std::to_string(value);
}

void RecordingWriter::sampled(int frames_played, const unsigned char* table) {
    std::string final_text;
    // The picks belong to the frame that has just ended.
    if (!picks_.empty())
        final_text += "random" + picks_ + "  # frame " + std::to_string(frames_played) + "\n";
    picks_.clear();
    const int frame = frames_played + 1;  // the frame that reads this sample
    for (int key = 0; key < kKeyTableSize; ++key) {
        const auto open = open_holds_.find(key);
        if (table[key] && open == open_holds_.end()) open_holds_[key] = frame;
        if (!table[key] && open != open_holds_.end()) {
            final_text += hold_line(key, open->second, frame - 1);
            open_holds_.erase(open);
        }
    }
    if (frames_played > 0 && frames_played % kKeptFrames == 0) {
        // The keys still held are written up to here and go on from the next frame, so that
        // everything frames 1..frames_played read lies above the `kept` line.
        for (auto& [key, first] : open_holds_) {
            if (first == frame) continue;  // pressed for the next frame
            final_text += hold_line(key, first, frames_played);
            first = frame;
        }
        final_text += "kept " + std::to_string(frames_played) + " " +
                      file_check_word(file_check(final_check_, final_text)) + "\n";
    }
    last_lines_.clear();
    for (const auto& [key, first] : open_holds_) last_lines_ += hold_line(key, first, frame);
    last_lines_ += "frames " + std::to_string(frames_played) + "\ndump " +
                   std::to_string(frames_played) + "\n";
    write_out(final_text, last_lines_, frames_played);
}

void RecordingWriter::finish(const std::string& lines) {
    write_out(last_lines_ + lines, "", frames_on_disk_);
}

void RecordingWriter::write_out(const std::string& final_text, const std::string& lines,
                                int frames) {
    if (failed_) return;
    const uint32_t final_check = file_check(final_check_, final_text);
    // The last line checks every byte above it: a file that ends in it was written whole.
    std::string last_lines = lines + "check " + file_check_word(file_check(final_check, lines));
    // Last lines shorter than the old ones are padded out to them with a comment, so that the
    // file never ends in what is left of the old ones, even for a moment: what follows the
    // check is only what someone added to the file.
    const long long end =
        final_bytes_ + static_cast<long long>(final_text.size() + last_lines.size()) + 1;
    if (end < written_end_)
        last_lines += " #" + std::string(static_cast<size_t>(written_end_ - end) - 1, '-');
    last_lines += "\n";
    if (!write_recording_at(fd_, final_bytes_, final_text + last_lines)) return fail();
    final_bytes_ += static_cast<long long>(final_text.size());
    final_check_ = final_check;
    written_end_ = std::max(written_end_, end);
    lines_on_disk_ = last_lines;
    frames_on_disk_ = frames;
}

void RecordingWriter::fail() {
    const int why = errno;
    failed_ = true;
    // What the failed write put after the final text goes, and the last lines come back: they
    // fit where they stood before.
    const bool taken_back = cut_recording_at(fd_, final_bytes_) &&
                            write_recording_at(fd_, final_bytes_, lines_on_disk_);
    errno = why;
    if (quiet_) return;
    said_ << "garubondo: the recording " << path_ << " cannot be written any further ("
          << std::strerror(why) << "); "
          << (taken_back ? "it ends at frame " + std::to_string(frames_on_disk_)
                         : std::string("it is cut short and cannot be played"))
          << "\n";
    if (cut_short_) cut_short_();
}
