// A recording in the compact binary form a link carries (before the page deflates it and
// writes it in base64url after `#`): the same game as the recording's text, in a tenth of it.
//
//   magic "GBR", format version (1 byte), rules version (1 byte), then unsigned LEB128 numbers:
//   seed, frames, picks P, P pick bounds N, P picked values V, holds H, H keys,
//   H first frames (each as the step from the one before), H lengths (last - first).
//
// Columns of like numbers rather than rows make the bytes repeat, which deflate feeds on.
// Only what the game depends on travels: the picks, the holds, the frames; edits, shots and
// dumps of a scenario do not (a link decodes to a scenario that dumps its last frame).
#pragma once

#include <cstdint>
#include <vector>

#include "scenario/scenario_file.h"

inline constexpr int kLinkFormatVersion = 1;
// The rules the game was played under; a change of the rules of play raises it, so that an
// old link is refused in words rather than played into another game.
inline constexpr int kLinkRulesVersion = 1;

// What went wrong with a link, for the page to say in the player's language.
enum class LinkError { None, NotALink, NewerFormat, OtherRules, Broken, CannotCarry };

// The binary form of `s`, or empty with CannotCarry in `error` when `s` has what a link
// does not carry (edits, picks with no bound).
std::vector<uint8_t> encode_recording_link(const Scenario& s, LinkError& error);

// Reads the binary form; false with the reason in `error` for any byte string that is not
// exactly one whole link of this format and rules. Memory grows with the input's size only.
bool decode_recording_link(const uint8_t* data, size_t size, Scenario& out, LinkError& error);
