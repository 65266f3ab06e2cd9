#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// Fills Boats(BoatCount + 1) with a fresh U-boat and counts it: type VII, or type IX on a 6
// when bAllowIX (lone boats only); a rolled crew; every system working. Throws
// TableIndexError when all fifteen slots are taken.
void NewBoat(Game& game, bool bAllowIX);

// The sector (1..9) where an acting U-boat comes up; 3 and 9 only around a big convoy.
int NewBoatPos(Game& game);

}  // namespace brinemark::rules
