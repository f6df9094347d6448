// garubondo-bench-replay: what the replay player costs on a long recording. Games of
// `--minutes` minutes (10 by default) are played by the benchmark's keys over the scripted kit
// and recorded as the game records them; for each, the player's start (the whole file run once
// silently), seeks to random frames, and the cost of a shown frame at 8x and at the fastest
// speed, all by the wall clock, nothing drawn on a screen. With `--keep DIR` the recordings
// stay in DIR. Each game's link is measured too: its binary form deflated as the page's
// CompressionStream('deflate-raw') deflates it, in base64url characters.
// Usage: garubondo-bench-replay [--minutes M] [--games N] [--seeks N] [--keep DIR]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "clocks.h"
#include "kit/script/script_kit.h"
#include "platform/utf8_path.h"
#include "play_keys.h"
#include "replay/recording_link.h"
#include "replay/replay.h"
#include "replay/replay_player.h"
#include "scenario/scenario_file.h"

namespace {

struct Options {
    int minutes = 10;
    int games = 3;
    int seeks = 200;
    std::string keep;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

// Records a game of `frames` frames to `path`.
bool record(const std::string& path, unsigned seed, int frames) {
    ScriptKit window(seed);
    window.set_keep_calls(false);
    window.set_last_frame(frames);
    std::mt19937 chance(seed);
    window.set_key_source([&](int, unsigned char* table) { hold_play_keys(chance, table); });
    std::ostringstream err;
    if (write_recording(window, path, "# a benchmark's game\n", err) == 0) return true;
    std::fprintf(stderr, "%s", err.str().c_str());
    return false;
}

// The characters after `#` of the link carrying `s`: raw deflate at the default level (the
// browser's), then base64url without padding; 0 for a game no link can carry.
size_t link_characters(const Scenario& s) {
    LinkError error;
    std::vector<uint8_t> bytes = encode_recording_link(s, error);
    if (bytes.empty()) return 0;
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return 0;
    std::vector<uint8_t> out(deflateBound(&z, bytes.size()));
    z.next_in = bytes.data();
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const bool whole = deflate(&z, Z_FINISH) == Z_STREAM_END;
    const size_t deflated = z.total_out;
    deflateEnd(&z);
    return whole ? (deflated * 4 + 2) / 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--minutes") o.minutes = std::atoi(value.c_str());
        else if (arg == "--games") o.games = std::atoi(value.c_str());
        else if (arg == "--seeks") o.seeks = std::atoi(value.c_str());
        else if (arg == "--keep") o.keep = value;
        else {
            std::fprintf(stderr, "usage: garubondo-bench-replay [--minutes M] [--games N] [--seeks N] [--keep DIR]\n");
            return 2;
        }
    }
    const std::filesystem::path dir =
        o.keep.empty() ? std::filesystem::temp_directory_path() / "garubondo-bench-replay"
                       : path_from_utf8(o.keep);
    std::filesystem::create_directories(dir);
    const int frames = o.minutes * 60 * 60;
    std::printf("%d games of %d minutes (%d frames)\n", o.games, o.minutes, frames);
    for (int game = 1; game <= o.games; ++game) {
        const std::string path = (dir / ("game" + std::to_string(game) + ".scn")).string();
        std::filesystem::remove(path);  // a recording never replaces a file
        if (!record(path, 100 + game, frames)) return 1;
        Scenario s;
        std::string error;
        if (!read_scenario_file(path, s, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        ScriptKit window(1);
        window.set_keep_calls(false);
        double start = wall_seconds();
        ReplayPlayer player(window, s, wall_seconds);
        const double start_s = wall_seconds() - start;

        std::mt19937 chance(game);
        std::vector<double> seeks;
        for (int i = 0; i < o.seeks; ++i) {
            const int frame = std::uniform_int_distribution<int>(0, frames)(chance);
            start = wall_seconds();
            player.seek(frame);
            seeks.push_back(wall_seconds() - start);
        }
        // The costliest shown frame at 8x and at the fastest speed, from the start.
        double worst_8x = 0;
        player.seek(0);
        player.set_speed(ReplaySpeed::Eightfold);
        while (player.frame() < player.last_frame()) {
            start = wall_seconds();
            player.show();
            worst_8x = std::max(worst_8x, wall_seconds() - start);
        }
        player.seek(0);
        player.set_speed(ReplaySpeed::Fastest);
        start = wall_seconds();
        while (player.frame() < player.last_frame()) {
            player.show();
        }
        const double fastest_s = wall_seconds() - start;
        std::printf(
            "game %d: %ju bytes, link %zu characters; start %.3f s; seek median %.4f s, p95 %.4f s, max %.4f s; "
            "8x worst shown frame %.2f ms; fastest: the whole game in %.2f s (%.0fx)\n",
            game, static_cast<uintmax_t>(std::filesystem::file_size(path)), link_characters(s), start_s,
            percentile(seeks, 0.5), percentile(seeks, 0.95), percentile(seeks, 1.0),
            worst_8x * 1e3, fastest_s, frames / 60.0 / fastest_s);
    }
    if (o.keep.empty()) std::filesystem::remove_all(dir);
    return 0;
}
