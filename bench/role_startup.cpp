#include <unistd.h>

#include <cstdlib>

#include "bench_kit.h"
#include "child_output.h"
#include "clocks.h"
#include "kit/sdl/sdl_kit.h"
#include "roles.h"
#include "shell/frame_loop.h"

int role_startup() {
    SdlKit sdl;
    BenchKit kit(sdl);
    kit.set_presented([](const FrameSample&) {
        emit("first_present");
        emit("startup_peak_rss_bytes", peak_resident_bytes());
        // Measured: nothing after the first frame matters, shutting down included.
        _exit(EXIT_SUCCESS);
    });
    kit_install_backend(&kit);
    return run_game();
}
