// Work-file repair at start: a work table that cannot be opened is thrown
// away and made anew.
#pragma once

#include "storage/table.h"

namespace hr {

// Returns with the table closed and openable (true), or after its message
// when the program must end (false).  Mode 1: a work file that may be
// thrown away.
bool BYLOS_TAISYMAS(st::Table& t, int mode = 1);

}  // namespace hr
