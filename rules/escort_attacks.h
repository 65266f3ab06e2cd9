#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// "Атака": ends the search stage and opens the attack stage; redraws.
void OpenAttackStage(Game& game);

// The selected escort (CurShip) attacks U-boat `boat` (1..15), the click on its counter. A wrong
// click is refused with one plain line and no redraw; otherwise depth charges, Hedgehog or the
// ram, the result, the station's marks and the contact roll, then a redraw.
void EscortAttack(Game& game, int boat);

// "AWE": the aircraft attack the last U-boat on the board still in the battle, in passes, and
// drive it off the board; redraws. With no such U-boat it does nothing at all.
void AirAttack(Game& game);

// "CVE": the same air attack, then one redraw more (also when there was no target).
void CarrierAirAttack(Game& game);

}  // namespace brinemark::rules
