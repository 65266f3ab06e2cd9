#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// Everything that happens in port between two convoys: the new convoy's size and name, the
// service-log rows, repairs, air support, the promotion roll every tenth convoy, the refit in
// the second half of a month, and the calendar step. Does not change Stage.
void NewConvoy(Game& game);

// The promotion roll: one die, success on 1..4 (1..5 after ten or more ships lost in this
// convoy); success clears the convoy's counters and raises the rank below 4.
void CheckPromotion(Game& game);

// Closes the last convoy's service-log row (row ConvoyCount): its tonnage lost and U-boats
// sunk from the convoy's counters, without a leading blank. Nothing while ConvoyCount is 0.
void CloseLogRow(GameState& s);

}  // namespace brinemark::rules
