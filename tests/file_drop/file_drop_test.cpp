// A file dropped on the SDL window: the program hears its path and, where it takes the file, the
// game in the window ends as if the window had been closed, so that the program can play the
// file; the next game in the window (after init) runs on. A file not taken, or a drop nobody
// listens for, changes nothing. SDL's dummy video driver: no display needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/sdl/sdl_kit.h"

namespace {

void drop(const char* path) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    event.drop.file = SDL_strdup(path);
    SDL_PushEvent(&event);
}

TEST(FileDrop, EndsTheGameInTheWindowAndHandsOverThePath) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlKit kit;
    kit.init();
    ASSERT_EQ(kit.process_messages(), 0);
    drop("/tmp/nobody listens.garubondo");
    EXPECT_EQ(kit.process_messages(), 0) << "a drop nobody listens for is ignored";

    std::string dropped;
    kit.on_file_dropped([&](const std::string& path) {
        dropped = path;
        return path.ends_with(".garubondo");
    });
    drop("/tmp/a picture.png");
    EXPECT_EQ(kit.process_messages(), 0) << "a file not taken changes nothing";
    EXPECT_EQ(dropped, "/tmp/a picture.png");
    drop("/tmp/ゲーム.garubondo");
    EXPECT_EQ(kit.process_messages(), -1);
    EXPECT_EQ(dropped, "/tmp/ゲーム.garubondo");
    EXPECT_EQ(kit.process_messages(), -1) << "the game stays ended";
    kit.end();

    kit.init();
    EXPECT_EQ(kit.process_messages(), 0) << "the next game in the window runs";
    kit.end();
}

}  // namespace
