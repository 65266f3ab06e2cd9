#pragma once

#include "rules/game.h"

#include <string>

namespace brinemark::rules {

// Firing modes of a volley.
inline constexpr int kFirePlain = 0;
inline constexpr int kFireNight = 1;       // -1 to the roll at night
inline constexpr int kFireDayPenalty = 2;  // by day +1 at medium range, +2 at close range

// The three-character attack code of a U-boat attacking at `range` (1..6), by 2d6 on the table
// of its range band. Throws TableIndexError for a range outside 1..6, before any die is rolled.
std::string GetAttackCode(Game& game, int range);

// U-boat `boat` fires `count` torpedoes at merchant Targets(`slot`) (1..3) in firing `mode`.
// Sinkings are booked through ShipSunk; a merchant damaged from outside the stragglers' sector
// falls behind and stays tied to its straggler for later volleys of the same attack; from
// sector 10 the result is written back into the stragglers of that name still afloat.
void TorpedoAttack(Game& game, int slot, int count, int mode, int boat);

// `count` torpedoes at the first escort covering the sector of U-boat `boat`, rolled with the
// range and crew of `boat2`; with no such escort the volley goes to Targets(3) instead.
void TorpedoEscort(Game& game, int boat, int count, int mode, int boat2);

}  // namespace brinemark::rules
