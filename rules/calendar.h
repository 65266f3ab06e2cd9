#pragma once

#include "rules/game_state.h"

#include <string>

namespace brinemark::rules {

// The current date as "MM/YYYY": half-months 1 and 2 are January, 23 and 24 December.
std::string DateTxt(const GameState& state);

// Advances the calendar by one half-month; after half-month 24 comes 1 of the next year.
void NextDate(GameState& state);

}  // namespace brinemark::rules
