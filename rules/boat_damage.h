#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// Applies `hits` hits (0 or more) to U-boat `boat` (1..15): damage letters, flooding,
// surfacing, sinking (booked through CreditBoatKill), the log lines and the damage report.
void DamageBoat(Game& game, int boat, int hits);

}  // namespace brinemark::rules
