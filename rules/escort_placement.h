#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// Selects escort `index` (1..10) by a click on its counter and shows the selection without a
// redraw. A damaged escort is refused silently.
void SelectEscortByCounter(Game& game, int index);

// Selects the escort of ship-table row `row` (0 the heading row, 1..10 the slots) and shows the
// selection without a redraw. Any escort with hull left is taken, damaged or in repair; other
// rows are refused silently.
void SelectEscortByTableRow(Game& game, int row);

// The station click, `station` 1..11: moves the selected escort there and redraws. Refused with
// a message in the search stage, the aircraft encounter, in port and after the campaign (no
// redraw); refused silently, with a redraw, when no escort is selected, it already stands there,
// it has sunk, or in stages 6 and 7 it has moved or its station has attacked this cycle.
void MoveEscortToStation(Game& game, int station);

// The weapon buttons: depth charges, or the Hedgehog where one is fitted, for the selected
// escort's next attack; then a redraw. Nothing at all while no escort is selected.
void ChooseDepthCharges(Game& game);
void ChooseHedgehog(Game& game);

}  // namespace brinemark::rules
