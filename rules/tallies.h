#pragma once

#include "rules/game.h"

#include <string>

namespace brinemark::rules {

// Books one U-boat sunk: the campaign and convoy tallies, and a kill point for the selected
// escort (none when no escort has been selected yet).
void CreditBoatKill(Game& game);

// Books one ship lost, merchant or escort (tonnage 0): the tallies, the service-log row of the
// current convoy and a log line.
void ShipSunk(Game& game, const std::string& name, double tonnage);

}  // namespace brinemark::rules
