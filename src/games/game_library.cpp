/*
 * Names, lists and prunes the kept games' files in one folder. A name carries its game's start
 * second in UTC, with -2, -3 and so on for more games in one second; games reads the start back
 * from the name and the result from the file's tail, in started_before order, and prune keeps the
 * newest kLastGames and the best and removes the rest.
 */
#include "games/game_library.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>

#include "games/bests.h"
#include "platform/utf8_path.h"

namespace {

constexpr int kMaxSameSecond = 1000;  // games started in one second, beyond any player
// A kept game's last lines (the state, the result, the check) fit in this many bytes.
constexpr long long kTailBytes = 8192;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Seconds since 1970 of a UTC date, by the proleptic Gregorian calendar.
long long utc_seconds(int year, int month, int day, int hour, int minute, int second) {
    // Years run from March, so the leap day falls last; January and February count with the year
    // before.
    const int y = year - (month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int year_of_era = y - era * 400;
    // Days since 1 March: 1 March gives 0, 1 January (153 * 10 + 2) / 5 = 306.
    const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    // 1970-01-01 gives era 4, day_of_era 135080 and so 4 * 146097 + 135080 - 719468 = 0.
    const long long days = era * 146097LL + day_of_era - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

// The start of a game from its file's name; false for a name the library did not give.
bool started_of(const std::string& name, long long& started) {
    int year, month, day, hour, minute, second, n = 1;
    char end[8] = {};
    const int got = std::sscanf(name.c_str(), "game-%4d%2d%2d-%2d%2d%2d%7s", &year, &month, &day,
                                &hour, &minute, &second, end);
    if (got != 7) return false;
    if (std::string(end) != ".txt" && std::sscanf(end, "-%d.txt", &n) != 1) return false;
    // Rebuilding the name rejects other spellings of a start: game-20000101-000000-1.txt reads as
    // n 1, rebuilds without the suffix and is skipped.
    if (game_file_name(utc_seconds(year, month, day, hour, minute, second), n) != name) return false;
    started = utc_seconds(year, month, day, hour, minute, second);
    return true;
}

// Reads the result line from the end of the file at `path`.
void read_result(const std::filesystem::path& path, KeptGame& g) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const long long size = in.tellg();
    if (size <= 0) return;
    // Only the last 8192 bytes are read, so a long game's file costs no more than a short one's.
    const long long from = std::max(0LL, size - kTailBytes);
    in.seekg(from);
    std::string tail(static_cast<size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    const size_t at = tail.rfind("\n# result ");
    if (at == std::string::npos) return;
    char how[8] = {};
    // All five fields must read, or the game stays unsummed.
    if (std::sscanf(tail.c_str() + at, "\n# result %7s score %d lines %d level %d frames %d", how,
                    &g.score, &g.lines, &g.level, &g.frames) != 5)
        return;
    g.summed = true;
    g.over = std::string(how) == "over";
}

}  // namespace

// now 0 with n 2 gives game-19700101-000000-2.txt; n 1 gives no suffix.
std::string game_file_name(long long now, int n) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm utc{};
#ifdef _WIN32  // the one call that differs: a line, not a platform function
    gmtime_s(&utc, &t);
#else
    gmtime_r(&t, &utc);
#endif
    std::string name = "game-" + std::to_string(utc.tm_year + 1900) + two(utc.tm_mon + 1) +
                       two(utc.tm_mday) + "-" + two(utc.tm_hour) + two(utc.tm_min) +
                       two(utc.tm_sec);
    if (n > 1) name += "-" + std::to_string(n);
    return name + ".txt";
}

std::string result_line(bool over, int score, int lines, int level, int frames) {
    return std::string("# result ") + (over ? "over" : "open") + " score " + std::to_string(score) +
           " lines " + std::to_string(lines) + " level " + std::to_string(level) + " frames " +
           std::to_string(frames) + "\n";
}

std::unique_ptr<RecordingWriter> GameLibrary::new_game(long long now, const std::string& header,
                                                       std::string& error, std::string& path,
                                                       std::ostream& said) const {
    std::error_code failed;
    std::filesystem::create_directories(path_from_utf8(folder_), failed);
    if (failed) {
        error = failed.message();
        return nullptr;
    }
    for (int n = 1; n <= kMaxSameSecond; ++n) {
        path = utf8_of(path_from_utf8(folder_) / game_file_name(now, n));
        auto writer = RecordingWriter::create(path, header, error, said);
        // Only a name already taken moves on to the next n; any other failure, or success, ends
        // the search with its writer or null.
        if (writer || errno != EEXIST) return writer;
    }
    return nullptr;
}

std::vector<KeptGame> GameLibrary::games() const {
    std::vector<KeptGame> games;
    std::error_code failed;
    // A folder that cannot be read ends the loop at once, giving an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(path_from_utf8(folder_), failed)) {
        KeptGame g;
        g.name = utf8_of(entry.path().filename());
        std::error_code ignored;
        // Files the library did not name, and folders, are left out.
        if (!started_of(g.name, g.started) || !entry.is_regular_file(ignored)) continue;
        g.path = utf8_of(entry.path());
        read_result(entry.path(), g);
        games.push_back(g);
    }
    std::sort(games.begin(), games.end(), started_before);
    return games;
}

int GameLibrary::prune() const {
    const std::vector<KeptGame> all = games();
    // With no more than kLastGames files nothing is removed.
    if (all.size() <= kLastGames) return 0;
    std::set<std::string> kept;
    for (size_t i = all.size() - kLastGames; i < all.size(); ++i) kept.insert(all[i].name);
    // The best ten are kept whatever their age, so at most kLastGames + 10 files stay.
    for (const KeptGame& g : best_games(all)) kept.insert(g.name);
    int deleted = 0;
    for (const KeptGame& g : all) {
        std::error_code ignored;
        if (!kept.count(g.name) && std::filesystem::remove(path_from_utf8(g.path), ignored))
            ++deleted;
    }
    return deleted;
}
