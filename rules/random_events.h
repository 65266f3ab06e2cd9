#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// The random event of an encounter roll of 12, at most once per convoy: 2d6 picks one of
// eleven events, each announced in the log; event 3 fights a lone U-boat's first cycle at once
// (Stage 7), event 8 can raise an aircraft sighting (Stage 3). Sets bEventDone.
void RandomEvent(Game& game);

}  // namespace brinemark::rules
