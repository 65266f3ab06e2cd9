// The redraw: the screen rebuilt from the game state.
#include "screen/form1.h"

namespace brinemark::screen {

void Form1::ShowAll() {}

}  // namespace brinemark::screen
