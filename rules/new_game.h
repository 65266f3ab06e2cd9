#pragma once

#include "rules/escort_file.h"
#include "rules/game.h"

#include <string>

namespace brinemark::rules {

// Starts the campaign: first values of the state, the escort group drawn and read from
// "escort.csv", the greeting and the group's starting equipment. The game stands in port.
// Throws DataFileError, before the first message, when the drawn group has no ship or its lines
// cannot be used.
void NewGame(Game& game);

// A new destroyer ("B", "E", "R") or corvette ("F") joins on station K in `slot`, a slot whose
// Hull is 0. The slot starts afresh: nothing is inherited from a ship sunk there.
void AddReinforcement(Game& game, const std::string& code, int slot);

}  // namespace brinemark::rules
