// What the web page's narration tells of a scripted game, read from the game's draws and sounds
// alone: started, a line, a LevelUp pickup (its event, then the level), the snowman warning,
// game over with the score, the title again; a score that changes by itself at most once a
// second.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kit/script/script_kit.h"
#include "narration/narration_kit.h"
#include "replay/replay.h"

namespace {

using Kind = Narration::Kind;

std::string told(const Narration& n) {
    static const char* const kKinds[] = {"title", "started", "counters", "event", "snowman", "over"};
    std::ostringstream out;
    out << kKinds[static_cast<int>(n.kind)];
    if (n.kind != Kind::Title) out << " " << n.level << " " << n.score << " " << n.lines;
    if (!n.banner.empty()) out << " " << n.banner;
    return out.str();
}

std::vector<std::string> narrate(const std::string& scenario, int frames) {
    std::vector<std::string> said;
    ScriptKit script;
    script.set_last_frame(frames);  // the window closed then
    NarrationKit narration(script, [&](const Narration& n) { said.push_back(told(n)); });
    std::ostringstream err;
    EXPECT_EQ(replay_recording(narration, scenario, err), 0) << err.str();
    return said;
}

TEST(Narration, TellsAScriptedGameAsItIsSeen) {
    const std::vector<std::string> said = narrate(GARUBONDO_FIXTURES "/narrated_game.scn", 1000);
    const std::vector<std::string> expected = {
        "title",
        "started 1 0 0",
        "counters 1 4 0",       // the first landing's points, a second after the start
        "counters 1 104 1",     // the line, at once
        "counters 1 118 1",
        "counters 2 118 1",     // the level, at once, as the pickup takes effect
        "event 2 118 1 画像/lvup.png",  // once its banner has stood still
        "counters 2 142 1",
        "snowman 2 142 1",
        "event 2 142 1 画像/OOyukidarumakeihou.png",
        "counters 2 146 1",
        "over 2 146 1",
        "title",
    };
    EXPECT_EQ(said, expected);
}

TEST(Narration, TellsAScoreAtMostOnceASecondALineAtOnce) {
    const std::vector<std::string> said = narrate(GARUBONDO_FIXTURES "/narrated_score.scn", 100);
    // Started in frame 1; 30 points stand in frame 61, 40 in 70, the line in 80.
    const std::vector<std::string> expected = {"title", "started 1 0 0", "counters 1 30 0",
                                               "counters 1 40 1"};
    EXPECT_EQ(said, expected);
}

}  // namespace
