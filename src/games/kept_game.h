// One game kept in the player's games folder, as the folder's listing tells it: its file, when
// it started, and how it ended as the file's last lines say.
#pragma once

#include <string>

struct KeptGame {
    std::string path;       // UTF-8
    std::string name;       // game-YYYYMMDD-HHMMSS[-N].txt: its start in UTC
    long long started = 0;  // seconds since 1970, UTC, from the name
    bool summed = false;    // the file ends in its `# result` line (else it was cut off mid-game)
    bool over = false;      // summed, and the game had ended (game over)
    int score = 0;
    int lines = 0;
    int level = 0;
    int frames = 0;  // its length; a sixtieth of a second each
};

// Whether `a` started before `b` (games of one second by their number).
inline bool started_before(const KeptGame& a, const KeptGame& b) {
    if (a.started != b.started) return a.started < b.started;
    if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
    return a.name < b.name;
}
