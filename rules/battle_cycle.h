#pragma once

#include "rules/game.h"

namespace brinemark::rules {

// The U-boats that act in the current cycle or impulse: Boats(first..last). Empty (last below
// first) while no boat is in the battle.
struct ActiveRange {
    int first = 1;
    int last = 0;
};

// The active range from WolfHalf and BoatCount: all boats, or one half of a split wolf pack;
// for an odd pack the second half begins with the last boat of the first.
ActiveRange ActiveBoats(const GameState& state);

// Starts the next cycle (or the second impulse of a split pack), or ends the battle at its
// cycle limit or when no acting boat is left; places and reports the acting boats; redraws.
void NewCycle(Game& game);

// Each acting boat still in the battle reports the convoy or gets ready, one line each.
void SendContact(Game& game);

// "Ход подлодок": every acting boat manoeuvres or attacks (range, close-range counter-detection,
// targets, volleys of its attack code); then WolfHalf advances, damaged and sunk escorts leave
// the board, every escort may attack again, and the stage becomes StageEndCycle. Redraws.
void UBoatsTurn(Game& game);

// "Конец цикла": the next cycle, the damage report hidden, a redraw.
void EndCycle(Game& game);

}  // namespace brinemark::rules
