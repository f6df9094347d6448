/*
 * Defines two of the three tables beside the record; reset_module_tables zeroes all three between
 * runs.
 */
#include <cstring>

#include "core/game_record.h"

TemplateSlot NextPiece[kPieceSlots];
ScratchSlot RotationScratch[kPieceSlots];

void reset_module_tables() {
    std::memset(KeyCounters, 0, sizeof KeyCounters);
    std::memset(NextPiece, 0, sizeof NextPiece);
    std::memset(RotationScratch, 0, sizeof RotationScratch);
}
