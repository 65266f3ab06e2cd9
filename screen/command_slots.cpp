// Click handlers whose rules are not wired yet: each phase's own file takes its handlers over.
#include "screen/form1.h"

namespace brinemark::screen {

void Form1::CMD_Move_Click() {}
void Form1::CMDEncounter_Click() {}
void Form1::CMDNewConvoy_Click() {}

}  // namespace brinemark::screen
