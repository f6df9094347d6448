// Writes a game as it is played, as a scenario file the runner and the replay read: one
// `random N:V` for every pick of kit_random, a `hold` for every key as the game sampled it,
// `frames N` and `dump N` for the frames played so far. The file is brought up to date at every
// key sample (once a frame), so a crash or a kill leaves every frame up to the last sample on
// disk with a `frames` line that counts them. Only its last lines (the keys still held,
// `frames`, `dump`, `check`) are written over each time; everything above them is final. A write
// that fails part way (a full disk) is taken back: the file ends at the last frame written whole,
// its `frames` and `dump` lines counting what it holds, and the writer stops, saying so. The
// file opens with the rules' version (`rules N`), says every second that the frames so far are
// whole (`kept N CHECK`) and ends in a check of its bytes (`check CHECK`), so that a reader
// tells a torn end from a whole one (scenario_file.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

class RecordingWriter {
public:
    // Creates a new file at `path` (never one that is there already: a file, a link, a FIFO)
    // and writes `header`, comment lines ending in a newline. Nothing, with the reason in
    // `error`, if it cannot. A later failure is said once on `said`.
    static std::unique_ptr<RecordingWriter> create(const std::string& path,
                                                   const std::string& header, std::string& error,
                                                   std::ostream& said);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // The game picked `value` with kit_random(n).
    void picked(int n, int value);
    // Lines ending in a newline, for good, before the next frame's.
    void write_lines(const std::string& lines) { write_out(lines, last_lines_, frames_on_disk_); }
    // The game is about to read `table` after `frames_played` frames.
    void sampled(int frames_played, const unsigned char* table);
    // Puts `lines` (ending in a newline) after everything; nothing is written after them.
    void finish(const std::string& lines);
    // Hears, once, that the recording stopped short of the game (as `said` is told why).
    void on_cut_short(std::function<void()> cut_short) { cut_short_ = std::move(cut_short); }

private:
    RecordingWriter(int fd, std::string path, std::ostream& said);
    // Writes `final_text` for good and `lines`, then the check, over the old last lines;
    // `frames` is the count the last lines give.
    void write_out(const std::string& final_text, const std::string& lines, int frames);
    // Takes back a write that failed part way and stops writing, saying why once (create()
    // says it on its own).
    void fail();

    int fd_;
    std::string path_;
    std::ostream& said_;
    std::function<void()> cut_short_;
    bool failed_ = false;
    bool quiet_ = true;
    long long final_bytes_ = 0;  // on disk for good
    uint32_t final_check_ = 0;   // the check of those bytes
    long long written_end_ = 0;  // where the last lines end
    std::string picks_;              // this frame's picks, " N:V" each
    std::map<int, int> open_holds_;  // key -> first frame it is held in
    std::string last_lines_;         // the lines written over at every sample
    std::string lines_on_disk_;      // the last lines the file holds now, after final_bytes_
    int frames_on_disk_ = 0;         // the frames they count
};
