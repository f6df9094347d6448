#include "app/kept_play.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <vector>

#include "games/bests.h"
#include "games/game_keeper.h"
#include "games/game_library.h"
#include "games/unfinished_game.h"
#include "platform/utf8_path.h"
#include "replay/resume_kit.h"
#include "screens/bests_screen.h"
#include "screens/resume_question.h"

namespace {

// What the bests screen shows, from the record and the kept games: the title's best score,
// the game-over screen's place. The kept games are read again only when the scene changes or a
// game is kept.
class BestsOfTheGames {
public:
    BestsOfTheGames(const GameLibrary& library, const GameKeeper& keeper)
        : library_(library), keeper_(keeper) {}
    void set_record(const GameRecord& g) { game_ = &g; }

    BestsMoment now() {
        BestsMoment m;
        if (!game_) return m;
        const bool over = game_->scene == Scene::Playing && game_->round_state == RoundState::GameOver;
        const int shown = game_->scene == Scene::Title ? 1 : over ? 2 : 0;
        // The game just left is kept (its result written) once its last frame is sampled.
        if (shown != shown_ || keeper_.game_path() != path_) {
            shown_ = shown;
            path_ = keeper_.game_path();
            if (shown) bests_ = best_games(library_.games());
            if (over) place_ = place_of_this_game();
        }
        if (shown == 1) {
            m.kind = BestsMoment::Kind::Title;
            m.any_best = !bests_.empty();
            m.best_score = m.any_best ? bests_.front().score : 0;
        } else if (shown == 2) {
            m.kind = BestsMoment::Kind::GameOver;
            m.place = place_;
            m.score = game_->score;
            m.lines = game_->lines;
            m.level = game_->level;
            m.frames = keeper_.frames_in_game();
        }
        return m;
    }

private:
    // The game's place among the kept games, as its file will say once it is left.
    int place_of_this_game() const {
        std::vector<KeptGame> games = library_.games();
        KeptGame g;
        g.name = std::filesystem::path(keeper_.game_path()).filename().string();
        g.started = std::numeric_limits<long long>::max();  // the newest: an equal one keeps its place
        g.summed = g.over = true;
        g.score = game_->score;
        g.lines = game_->lines;
        for (KeptGame& kept : games)
            if (kept.name == g.name) kept = g;
        if (keeper_.game_path().empty()) games.push_back(g);
        return place_among_bests(games, g.name);
    }

    const GameLibrary& library_;
    const GameKeeper& keeper_;
    const GameRecord* game_ = nullptr;
    int shown_ = -1;
    std::string path_;
    std::vector<KeptGame> bests_;
    int place_ = 0;
};

// The newest kept game cut off mid-way, or nothing; a file that no longer plays is said.
std::optional<UnfinishedGame> game_to_offer(const GameLibrary& library, Notices& notices) {
    library.prune();
    std::string problem;
    std::optional<UnfinishedGame> unfinished = unfinished_game(library, problem);
    if (!problem.empty()) {
        std::cerr << "garubondo: " << problem << "\n";
        notices.say(NoticeWord::KeptGameUnreadable);
    }
    return unfinished;
}

Scenario no_game() {
    Scenario none;
    none.frames = 0;
    return none;
}

}  // namespace

struct KeptPlay::Parts {
    Parts(KitBackend& inner, SdlKit& window, PauseScreen& pause, Notices& notices,
          const std::string& folder, const char* header)
        : window(window), library(folder), unfinished(game_to_offer(library, notices)),
          question(asked()),
          resume(inner, unfinished ? unfinished->recording : no_game(),
                 [this] { return go_on(); }, [this, &pause] { handed_over(pause); }),
          keeper(resume, library, header, [] { return static_cast<long long>(std::time(nullptr)); },
                 std::cerr, [&notices] { notices.say(NoticeWord::GamesNotKept); }),
          bests(library, keeper), bests_screen([this] { return bests.now(); }) {
        if (question) window.install_overlay(*question);
        window.install_overlay(bests_screen);
    }
    ~Parts() {
        window.remove_overlay(bests_screen);
        if (question) window.remove_overlay(*question);
    }

    // The question over the first frame when a game was cut off.
    std::optional<ResumeQuestion> asked() const {
        if (!unfinished) return std::nullopt;
        const UnfinishedGame& u = *unfinished;
        return ResumeQuestion(game_line(u.score, u.lines, u.level, u.recording.frames));
    }
    bool go_on() {
        if (!unfinished) return false;
        if (question->go_on()) return true;
        std::string error;
        if (!end_unfinished_game(*unfinished, error))
            std::cerr << "garubondo: cannot end " << unfinished->game.path << ": " << error << "\n";
        return false;
    }
    // The game goes on in a file of its own from its start; the one it was cut off in goes.
    void handed_over(PauseScreen& pause) {
        std::error_code ignored;
        std::filesystem::remove(path_from_utf8(unfinished->game.path), ignored);
        pause.pause();
    }

    SdlKit& window;
    const GameLibrary library;
    std::optional<UnfinishedGame> unfinished;
    std::optional<ResumeQuestion> question;
    ResumeKit resume;
    GameKeeper keeper;
    BestsOfTheGames bests;
    BestsScreen bests_screen;
};

KeptPlay::KeptPlay(KitBackend& inner, SdlKit& window, PauseScreen& pause, Notices& notices,
                   const std::string& folder, const char* header)
    : parts_(std::make_unique<Parts>(inner, window, pause, notices, folder, header)) {}

KeptPlay::~KeptPlay() = default;

KitBackend& KeptPlay::backend() { return parts_->keeper; }

void KeptPlay::set_record(GameRecord& g) {
    parts_->resume.set_record(g);
    parts_->keeper.set_record(g);
    parts_->bests.set_record(g);
}

bool KeptPlay::resuming() const { return parts_->resume.playing_file(); }

bool KeptPlay::asking() const { return parts_->question && parts_->question->showing(); }
