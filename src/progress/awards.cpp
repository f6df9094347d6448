/*
 * Adds to a GameRecord for each scoring event: a landing's points depend on the record's event, an
 * item block's on its level, and a full column earns ten times a full row, each adding one line.
 */
#include "progress/awards.h"

namespace {

constexpr int kLandingPoints = 4;
constexpr int kExtraBlockLandingPoints = 5;
constexpr int kMissingBlockLandingPoints = 3;
constexpr int kItemPointsPerLevel = 10;
constexpr int kItemCountingLevel = 8;
constexpr int kFullColumnPoints = 1000;
constexpr int kFullRowPoints = 100;

// A landing is worth one block's point more or less while a piece carries a block more or less.
int landing_points(int event) {
    switch (event) {
        case EventId::ExtraBlock: return kExtraBlockLandingPoints;
        case EventId::MissingBlock: return kMissingBlockLandingPoints;
        default: return kLandingPoints;
    }
}

void add_line(GameRecord& g, int points) {
    g.score += points;
    g.lines += 1;
}

}  // namespace

void award_landing(GameRecord& g) {
    g.pieces_landed += 1;
    g.score += landing_points(g.event);
}

void award_item_block(GameRecord& g) {
    g.score += kItemPointsPerLevel * g.level;
    // Only item blocks taken at exactly level 8 are counted; at that level each one scores 10 × 8
    // = 80 points and adds one to the count.
    if (g.level == kItemCountingLevel) g.level8_items += 1;
}

void award_full_column(GameRecord& g) { add_line(g, kFullColumnPoints); }

void award_full_row(GameRecord& g) { add_line(g, kFullRowPoints); }
