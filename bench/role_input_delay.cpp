#include <cstdlib>

#include "bench_kit.h"
#include "input_delay_probe.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_kit.h"
#include "roles.h"
#include "shell/frame_loop.h"

namespace {

// Enter is held on these title frames to start a game.
constexpr int kEnterFrom = 2;
constexpr int kEnterUntil = 4;
// The piece is hurried down until its every block is this far into the field, on screen.
constexpr int kShownFromRow = 1;
// Frames in play before the first press, for the window to settle.
constexpr int kSettleFrames = 30;

bool piece_shown(const GameRecord& g) {
    for (const PieceBlock& b : g.active)
        if (b.code != 0 && b.row < kShownFromRow) return false;
    return true;
}

int columns_of(const GameRecord& g) {
    int sum = 0;
    for (const PieceBlock& b : g.active)
        if (b.code != 0) sum += b.column;
    return sum;
}

}  // namespace

int role_input_delay(int presses) {
    InputDelayProbe probe(presses);
    if (!probe.usable()) return EXIT_FAILURE;
    SdlKit sdl;
    BenchKit kit(sdl);
    GameRecord* game = nullptr;
    int columns_before = 0;
    int shown_frames = 0;
    auto in_play = [&] { return game && game->scene == Scene::Playing && piece_shown(*game); };

    kit.set_keys([&](int frame, unsigned char* table) {
        if (frame >= kEnterFrom && frame <= kEnterUntil) table[kKeyEnter] = 1;
        if (game && game->scene == Scene::Playing && !piece_shown(*game)) table[kKeyDown] = 1;
    });
    // The piece stays where it is shown: it never falls, so only the arrows move it.
    kit.set_before_step([&](int) {
        if (!in_play()) return;
        game->gravity_counter = 0;
        columns_before = columns_of(*game);
    });
    kit.set_presented([&](const FrameSample& s) {
        if (!in_play()) return;
        if (++shown_frames == kSettleFrames) probe.start();
        probe.presented(s.presented_s, columns_of(*game) != columns_before);
        if (probe.finished()) kit.finish();
    });
    kit_install_backend(&kit);
    run_game([&](GameRecord& g) { game = &g; });
    kit_install_backend(nullptr);
    return probe.report() ? EXIT_SUCCESS : EXIT_FAILURE;
}
