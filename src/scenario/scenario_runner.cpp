/*
 * Runs the game once under a ScriptKit backend and turns the kit calls it reports into JSON Lines.
 * The listener applies the frame's edits at the Messages call, writes draw, sound and random lines
 * when the scenario asks for them, and at each Present writes the state dump, checks the stream
 * and saves any screenshot. Output goes through BoundedOutput; a stream that fails stops the run
 * at the next Present through OutputStopped. The backend found before the run is installed again
 * afterwards.
 */
#include "scenario/scenario_runner.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <streambuf>
#include <memory>
#include <span>

#include "kit/sdl/offscreen_canvas.h"
#include "scenario/held_keys.h"
#include "scenario/json_out.h"
#include "scenario/record_edits.h"
#include "scenario/shot_paths.h"
#include "shell/asset_catalogue.h"
#include "shell/frame_loop.h"

namespace {

// Screenshots: the same drawing calls, replayed onto an offscreen canvas with the real pictures.
class ShotTaker {
public:
    // The first shot of a frame counts.
    ShotTaker(const std::vector<ScenarioShot>& shots, const std::string& asset_dir,
              PictureLanguage language)
        : asset_dir_(asset_dir), language_(language) {
        // emplace keeps the first path given for a frame; a later shot of the same frame is
        // ignored.
        for (const ScenarioShot& s : shots) paths_.emplace(s.frame, s.path);
    }

    // With no shots, images are not loaded and the canvas is never made.
    bool wanted() const { return !paths_.empty(); }
    bool shooting(int frame) const { return path_for(frame) != nullptr; }

    void load(const KitCall& c) {
        // Strip frames after the first are skipped, a strip index of 0 loads the whole strip, and
        // a negative one is a single picture.
        if (c.strip_index > 0) return;  // the whole strip arrives with its first frame
        if (c.strip_index == 0) {
            std::vector<int> handles(c.strip_count, -1);
            // Everything from the last '#' is cut off; a path with no '#' stays whole.
            const std::string path = c.path.substr(0, c.path.rfind('#'));
            canvas().load_image_strip(path.c_str(), c.strip_count, c.strip_across, c.strip_down,
                                      c.strip_width, c.strip_height, handles.data());
            // Kit handles handle..handle+count-1 map to the canvas handles in order: a strip of 4
            // at handle 10 fills 10 to 13.
            for (int i = 0; i < c.strip_count; ++i) handles_[c.handle + i] = handles[i];
        } else {
            handles_[c.handle] = canvas().load_image(c.path.c_str());
        }
    }

    void draw(const KitCall& c) {
        switch (c.kind) {
            case KitCall::Kind::Clear: canvas().clear(); break;
            case KitCall::Kind::DrawImage:
                // A handle that was never loaded here is drawn as canvas handle -1.
                canvas().draw_image(c.x, c.y, c.scale, c.angle, canvas_handle(c.handle),
                                    c.transparent);
                break;
            case KitCall::Kind::DrawBox:
                canvas().draw_box(c.x1, c.y1, c.x2, c.y2, c.color, c.filled);
                break;
            case KitCall::Kind::DrawLine:
                canvas().draw_line(c.x1, c.y1, c.x2, c.y2, c.color, c.thickness);
                break;
            default: break;
        }
    }

    // Writes the frame's picture; false if the file could not be written.
    bool write(int frame) { return canvas().write_png(*path_for(frame)); }
    // Only for a frame where shooting() is true; otherwise there is no path to read.
    const std::string& path(int frame) const { return *path_for(frame); }

private:
    const std::string* path_for(int frame) const {
        auto it = paths_.find(frame);
        return it == paths_.end() ? nullptr : &it->second;
    }
    int canvas_handle(int handle) const {
        auto it = handles_.find(handle);
        return it == handles_.end() ? -1 : it->second;
    }
    // The canvas is made on the first load or draw that needs it.
    OffscreenCanvas& canvas() {
        if (!canvas_) canvas_ = std::make_unique<OffscreenCanvas>(asset_dir_, language_);
        return *canvas_;
    }

    std::map<int, std::string> paths_;  // by frame
    std::string asset_dir_;
    PictureLanguage language_;
    std::unique_ptr<OffscreenCanvas> canvas_;
    // Kit handle to canvas handle.
    std::map<int, int> handles_;
};

// One JSON line per sound call; "mode" is written only for play and "volume" only for a volume
// change.
void write_sound_line(std::ostream& out, const KitCall& c, const std::string& cue) {
    out << "{\"frame\":" << c.frame << ",\"sound\":";
    if (c.kind == KitCall::Kind::PlaySound) out << "\"play\"";
    if (c.kind == KitCall::Kind::StopSound) out << "\"stop\"";
    if (c.kind == KitCall::Kind::SetVolume) out << "\"volume\"";
    out << ",\"cue\":";
    write_json_string(out, cue);
    if (c.kind == KitCall::Kind::PlaySound) out << ",\"mode\":" << c.mode;
    if (c.kind == KitCall::Kind::SetVolume) out << ",\"volume\":" << c.volume;
    out << "}\n";
}

// One JSON line per drawing call, with the fields of its kind; numbers in double form go through
// write_json_number.
void write_draw_line(std::ostream& out, const KitCall& c) {
    out << "{\"frame\":" << c.frame << ",\"draw\":";
    switch (c.kind) {
        case KitCall::Kind::Clear: out << "\"clear\""; break;
        case KitCall::Kind::DrawImage:
            out << "\"image\",\"image\":";
            write_json_string(out, c.path);
            out << ",\"x\":";
            write_json_number(out, c.x);
            out << ",\"y\":";
            write_json_number(out, c.y);
            out << ",\"scale\":";
            write_json_number(out, c.scale);
            out << ",\"angle\":";
            write_json_number(out, c.angle);
            out << ",\"transparent\":" << c.transparent;
            break;
        case KitCall::Kind::DrawBox:
        case KitCall::Kind::DrawLine:
            // Boxes and lines share their coordinates, and the colour is written as an [r,g,b]
            // array.
            out << (c.kind == KitCall::Kind::DrawBox ? "\"box\"" : "\"line\"") << ",\"x1\":" << c.x1
                << ",\"y1\":" << c.y1 << ",\"x2\":" << c.x2 << ",\"y2\":" << c.y2 << ",\"color\":["
                << kit_color_red(c.color) << ',' << kit_color_green(c.color) << ','
                << kit_color_blue(c.color) << ']';
            if (c.kind == KitCall::Kind::DrawBox)
                out << ",\"filled\":" << c.filled;
            else
                out << ",\"thickness\":" << c.thickness;
            break;
        default: break;
    }
    out << "}\n";
}

bool is_draw(KitCall::Kind k) {
    return k == KitCall::Kind::Clear || k == KitCall::Kind::DrawImage ||
           k == KitCall::Kind::DrawBox || k == KitCall::Kind::DrawLine;
}

bool is_sound(KitCall::Kind k) {
    return k == KitCall::Kind::PlaySound || k == KitCall::Kind::StopSound ||
           k == KitCall::Kind::SetVolume;
}

// The run's output, passed on to another stream's buffer and counted: past its limit, or where
// the other buffer takes no more, it takes nothing and the stream writing to it fails.
class BoundedOutput : public std::streambuf {
public:
    // A limit on the bytes passed on to `out` over the buffer's whole life.
    BoundedOutput(std::streambuf* out, long long limit) : out_(out), limit_(limit) {}
    bool over_limit() const { return over_limit_; }

protected:
    // A write that would pass the limit is refused whole, not in part: with 95 written, a limit of
    // 100 and 10 bytes asked, nothing is passed and 0 is returned, which makes the stream fail.
    std::streamsize xsputn(const char* text, std::streamsize n) override {
        if (written_ + n > limit_) {
            over_limit_ = true;
            return 0;
        }
        const std::streamsize passed = out_->sputn(text, n);
        // Counts what the other buffer took, so a short write from it shows as a short count here.
        written_ += passed;
        return passed;
    }
    // With no put area, single characters come here; eof is answered with a non-eof value as the
    // streambuf contract asks.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }
    // A flush of the stream flushes the other buffer.
    int sync() override { return out_->pubsync(); }

private:
    std::streambuf* out_;
    long long limit_;
    long long written_ = 0;
    bool over_limit_ = false;
};

// Thrown where the output fails, to stop a run that nobody can read.
struct OutputStopped {};

}  // namespace

// Two messages: the game asked for another range than the pick named, or the queued value is above
// the range the game asked for.
void describe_random_failure(std::ostream& err, const RandomExpectationFailed& f) {
    err << "line " << f.source_line << ": random pick " << f.pick_index;
    if (f.n_mismatch())
        err << " expected kit_random(" << f.expected_n << ") but the game called kit_random("
            << f.actual_n << ")";
    else
        err << " gives " << f.value << ", above the game's kit_random(" << f.actual_n << ")";
    err << " in frame " << f.frame << "\n";
}

// Returns kScenarioRanToEnd, kScenarioRandomMismatch or kScenarioOutputFailed; the output problems
// are checked after the run and win over the run's own status.
int run_scenario(const Scenario& s, std::ostream& to, std::ostream& err,
                 const std::string& asset_dir, PictureLanguage language, long long max_output) {
    BoundedOutput bounded(to.rdbuf(), max_output);
    std::ostream out(&bounded);
    ScriptKit kit(s.seed);
    kit.set_keep_calls(false);
    kit.set_last_frame(s.frames);
    // Random numbers are queued in file order.
    for (const QueuedRandom& r : s.randoms) kit.queue_random(r);
    HeldKeys held(s.holds);
    // The keys of each sample come from the scenario's holds.
    kit.set_key_source([&held](int sample, unsigned char* table) { held.fill(sample, table); });
    EditSchedule edits(s.edits);

    // Null until run_game hands its record to the callback below; the listener reads it at
    // Messages and Present calls.
    GameRecord* game = nullptr;
    ShotTaker shots(s.shots, asset_dir, language);
    // Sounds are matched to cues by load order; loads past the catalogue's end get no cue.
    std::map<int, std::string> cue_of_handle;  // the n-th sound loaded serves the n-th cue
    const std::span<const SoundEntry> sounds = sound_catalogue();

    kit.set_listener([&](const KitCall& c) {
        using K = KitCall::Kind;
        // Worked out per call, from the frame the call belongs to.
        const bool logging_draw = s.draw_all || s.draw_frames.count(c.frame);
        if (c.kind == K::LoadImage && shots.wanted()) shots.load(c);
        if (c.kind == K::LoadSound && cue_of_handle.size() < sounds.size())
            cue_of_handle[c.handle] = sounds[cue_of_handle.size()].cue;
        // Edits go in at the frame's Messages call, before the frame's drawing and its Present.
        if (c.kind == K::Messages) edits.apply(c.frame, *game);
        if (is_draw(c.kind)) {
            if (logging_draw) write_draw_line(out, c);
            if (shots.shooting(c.frame)) shots.draw(c);
        }
        // A handle with no cue is written with an empty cue.
        if (is_sound(c.kind) && s.log_sound) write_sound_line(out, c, cue_of_handle[c.handle]);
        if (c.kind == K::Random && s.log_random)
            out << "{\"frame\":" << c.frame << ",\"random\":" << c.n << ",\"value\":" << c.value
                << "}\n";
        if (c.kind == K::Present) {
            // The dump of a frame is written at its Present, so it shows the state that frame
            // drew.
            if (s.dump_all || s.dumps.count(c.frame)) write_state_line(out, c.frame, *game);
            // Checked once per frame: a limit passed or a failing stream ends the run here.
            if (!out) throw OutputStopped{};
            if (shots.shooting(c.frame) && !shots.write(c.frame)) {
                // Reported, but the run goes on: a screenshot is not part of the game's behaviour.
                err << "could not write the screenshot " << shots.path(c.frame) << "\n";
            }
        }
    });

    // Saved so the kit installed before this run is put back even when a random mismatch or
    // stopped output ends it.
    KitBackend* previous = kit_installed_backend();
    kit_install_backend(&kit);
    int status = kScenarioRanToEnd;
    try {
        run_game([&](GameRecord& g) {
            game = &g;
            // Frame 0 is the state before the first frame runs.
            if (s.dump_all || s.dumps.count(0)) write_state_line(out, 0, g);
        });
        // Written only when the game ran through all its frames.
        out << "{\"frames\":" << s.frames << "}\n";
    } catch (const RandomExpectationFailed& f) {
        describe_random_failure(err, f);
        status = kScenarioRandomMismatch;
    } catch (const OutputStopped&) {
    }
    kit_install_backend(previous);
    out.flush();
    // The limit is checked first, so its message names the frame where output stopped.
    if (bounded.over_limit()) {
        err << "the output passed its limit of " << max_output << " bytes at frame "
            << kit.frame() << ": dump fewer frames\n";
        return kScenarioOutputFailed;
    }
    // Either this stream or the one it writes to failed.
    if (!out || !to) {
        err << "the output cannot be written: " << std::strerror(errno) << "\n";
        return kScenarioOutputFailed;
    }
    return status;
}

namespace {

// Runs `s` if it was `read` and its screenshots stay inside the current folder.
int run_read_scenario(bool read, const Scenario& s, std::string& error, std::ostream& out,
                      std::ostream& err, const std::string& asset_dir,
                      PictureLanguage language = PictureLanguage::Japanese) {
    // `error` holds the parser's message when the file did not read, or the shot check's message.
    if (!read || !check_shot_paths(s, error)) {
        err << "bad scenario: " << error << "\n";
        return kScenarioBadFile;
    }
    return run_scenario(s, out, err, asset_dir, language);
}

}  // namespace

// Read from a stream, the pictures of a shot are drawn in the default Japanese language.
int run_scenario_file(std::istream& in, std::ostream& out, std::ostream& err,
                      const std::string& asset_dir) {
    Scenario s;
    std::string error;
    const bool read = parse_scenario(in, s, error);
    return run_read_scenario(read, s, error, out, err, asset_dir);
}

// Read by name, so "-" means standard input, and the picture language is the caller's.
int run_scenario_file(const std::string& name, std::ostream& out, std::ostream& err,
                      const std::string& asset_dir, PictureLanguage language) {
    Scenario s;
    std::string error;
    const bool read = read_scenario_file(name, s, error);
    return run_read_scenario(read, s, error, out, err, asset_dir, language);
}
