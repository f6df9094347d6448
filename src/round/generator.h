// The next-piece template and the spawn of a new active piece.
#pragma once

#include "core/game_record.h"

enum class SpawnVariant { Landing, Clearing };

// Chooses the next kind for the level and lines, fills NextPiece, returns the kind.
int generate_next_piece(int level, int lines);
// Turns the template into the active piece, reshapes it by the event, refills the template.
void spawn_piece(GameRecord& g, SpawnVariant variant);
// The first piece of a game: a Yellow O at columns 4-5, rows -2..-1, and an O template.
void place_first_piece(GameRecord& g);
