#include "progress/roulette.h"

#include "kit/kit.h"
#include "progress/events.h"

namespace {

constexpr int kRouletteFrames = 240;
// The banner flickers through ExtraBlock, Dud and MissingBlock, ten frames each.
constexpr int kFlickerFrames = 10;
constexpr int kFlickerEvents = 3;
// The item's event starts with one landing to go; the lasting events extend it.
constexpr int kFirstCountdown = 1;

}  // namespace

void roulette_step(GameRecord& g) {
    g.roulette_counter += 1;
    g.item_row = kNoItemRow;
    if (g.roulette_counter == 1) play_cue(g.sounds.cue_roulette_start);
    if (g.roulette_counter < kRouletteFrames) {
        g.event = EventId::ExtraBlock + (g.roulette_counter / kFlickerFrames) % kFlickerEvents;
        return;
    }
    g.event = g.item_event;
    g.event_countdown = kFirstCountdown;
    resolve_event(g);
}

void count_down_event(GameRecord& g) {
    g.event_countdown -= 1;
    if (g.event_countdown <= 0) g.event = EventId::Nothing;
}
