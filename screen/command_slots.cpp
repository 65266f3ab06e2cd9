// Click handlers whose rules are not wired yet: each phase's own file takes its handlers over.
#include "screen/form1.h"

namespace brinemark::screen {


}  // namespace brinemark::screen
