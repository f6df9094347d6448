// The twenty events: the banner each shows while in force, the sound and the immediate effect
// when it takes effect, and how many landings it lasts.
#pragma once

#include "core/game_record.h"
#include "progress/event_effects.h"

struct EventRule {
    int id;
    const char* banner;        // picture shown while in force (FakeError: its error panel)
    int SoundHandles::*sound;  // played when it takes effect; nullptr: silent
    Recolour recolour;         // cells and blocks it repaints or erases at once
    void (*action)(GameRecord& g);  // anything else it does at once; nullptr: nothing
    int countdown;             // landings it stays in force
};

// The rule of an event; an id outside the table reads as Nothing.
const EventRule& event_rule(int id);
// Reads event; writes what the event changes at once (board, active, NextPiece, level),
// event_countdown and round_state, and plays the event's sound.
void resolve_event(GameRecord& g);
