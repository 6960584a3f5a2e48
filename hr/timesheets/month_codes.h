// The working-time codes of reference list 139 as the monthly timesheet
// window keeps them: seeded at every start of the window.
#pragma once

#include "storage/context.h"

namespace hr {

// Makes list 139 hold the working-time codes: codes 97 and 98 (98 deleted
// first) while 97 has no name, codes 1 to 38 while 1 has no name, and codes
// 39, 40, 41, 98 and 99 always.  Reports nothing; a row that cannot be
// written keeps what it had.  PAVAD is open on the context.
void INIT_139(st::Context& ctx);

}  // namespace hr
