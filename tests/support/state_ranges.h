#pragma once

#include "rules/game_state.h"

#include <string>
#include <vector>

namespace brinemark::testing {

// Every field of a started campaign that lies outside the range the game state declares for
// it, one text per fault naming the field and its value; empty when the state is sound.
std::vector<std::string> StateRangeViolations(const rules::GameState& state);

}  // namespace brinemark::testing
