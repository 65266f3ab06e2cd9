// Click handlers whose rules are not wired yet: each phase's own file takes its handlers over.
#include "screen/form1.h"

namespace brinemark::screen {

void Form1::CMD_Move_Click() {}
void Form1::CMDEncounter_Click() {}
void Form1::CMDNewConvoy_Click() {}
void Form1::CMDAttackBoot_Click() {}
void Form1::CMDHFDF_Click() {}
void Form1::CMD_Radar271_Click() {}
void Form1::CMDASDIC_Click() {}
void Form1::CMDDepth_Click() {}
void Form1::CMDHedge_Click() {}
void Form1::CMDMoveDetAt_Click() {}
void Form1::CMD_Log_Click() {}
void Form1::Box_Click(int) {}
void Form1::IShip_Click(int) {}
void Form1::Grid_click() {}
void Form1::OpenServiceLog() {}

}  // namespace brinemark::screen
