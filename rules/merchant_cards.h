#pragma once

#include "rules/game.h"

#include <string>

namespace brinemark::rules {

// The table a card tag names: 1, 2, 3 for "t1", "t2", "t3" (small freighters, large
// freighters, tankers; the picture of a straggler), 0 for any other tag.
int TableNumber(const std::string& tag);

// A copy of one undrawn card of the table `tag` ("t1", "t2", "t3"), drawn with Dice(N) over
// all N cards, rerolled until the card belongs to the table; the card is marked drawn. When
// the table has no undrawn card left, its cards come back into play first, counted in
// TableReshuffles. Throws std::invalid_argument when the card table holds no card of `tag` at
// all.
MerchantCard DrawCard(Game& game, const std::string& tag);

// Fills Targets 1..3: fresh cards while bStragglers is false, else copies of straggler slots
// 1..3 (StragglerSlot names the copied slot; an empty copy has 0 hits and StragglerSlot 0);
// then orders them by tonnage, whole targets moving, the largest in slot 3.
void SelectTargets(Game& game);

// Copies target `slot` (1..3) into the first free straggler slot 1..9, else over slot 10, and
// returns that straggler slot; a target tied to the slot it fills is tied no more. A target that
// is a straggler already (StragglerSlot) adds nothing and returns 0. It does not check for an
// empty target, does not tie the target to the new straggler and does not set bStragglers.
int AddStraggler(Game& game, int slot, bool bStorm);

// True when some straggler has hits left: the value that bStragglers is recomputed to.
bool bAnyStragglerAfloat(const GameState& state);

// True when some escort stands on station K.
bool bEscortInBoxK(const GameState& state);

}  // namespace brinemark::rules
