// Commands of the voyage. Each rule ends with its own redraw through the screen services.
#include "rules/convoy_movement.h"
#include "screen/form1.h"

namespace brinemark::screen {

void Form1::CMD_Move_Click() {
    rules::MoveConvoy(game_);
}

void Form1::CMDEncounter_Click() {
    rules::FightEncounter(game_);
}

void Form1::CMDNewConvoy_Click() {
    rules::TakeNextConvoy(game_);
}

}  // namespace brinemark::screen
