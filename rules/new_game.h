#pragma once

#include "rules/game.h"

#include <string>

namespace brinemark::rules {

// The groups drawn by Dice(10), roll 1 first.
inline constexpr const char* kEscortGroups[10] = {"B1", "B2", "B3", "B4", "B5",
                                                  "C1", "C2", "C3", "C4", "A3"};

// Starts the campaign: first values of the state, the escort group drawn and read from
// "escort.csv", the greeting and the group's starting equipment. The game stands in port.
// Throws DataFileError when the drawn group's lines cannot be used.
void NewGame(Game& game);

// A new destroyer ("B", "E", "R") or corvette ("F") joins on station K in `slot`, a slot whose
// Hull is 0. The slot starts afresh: nothing is inherited from a ship sunk there.
void AddReinforcement(Game& game, const std::string& code, int slot);

}  // namespace brinemark::rules
