// Click handlers of the attack commands: "Атака", a U-boat counter, the two air buttons.
#include "rules/escort_attacks.h"
#include "screen/form1.h"

namespace brinemark::screen {

void Form1::CMDMoveAttack_Click() {
    rules::OpenAttackStage(game());
}

void Form1::Iboot_Click(int index) {
    rules::EscortAttack(game(), index);
}

void Form1::CMDAWE_Click() {
    rules::AirAttack(game());
}

void Form1::CMDCVE_Click() {
    rules::CarrierAirAttack(game());
}

}  // namespace brinemark::screen
