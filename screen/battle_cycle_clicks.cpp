// Commands of the battle cycle. Each rule ends with its own redraw through the screen services.
#include "rules/battle_cycle.h"
#include "screen/form1.h"

namespace brinemark::screen {

void Form1::CMDAttackBoot_Click() {
    rules::UBoatsTurn(game_);
}

void Form1::CMDMoveDetAt_Click() {
    rules::EndCycle(game_);
}

}  // namespace brinemark::screen
