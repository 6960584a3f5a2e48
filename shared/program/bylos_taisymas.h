// Work-file repair at start: a work table that cannot be opened is thrown
// away and made anew.
#pragma once

#include "storage/table.h"

namespace prog {

// Returns with the table closed and openable (true), or after its message
// when the program must end (false).  Mode 1: a work file that may be
// thrown away.
bool BYLOS_TAISYMAS(st::Table& t, int mode = 1);

// After a failed open: when the fault is the database's, not the table's
// (a file that is no database or is cut short, a broken lock file, a server
// that does not answer), its message, naming the database and the engine's
// text, is shown and the answer is true.  Nothing is removed or made anew.
// A missing data folder is left to the callers' own messages.
bool databaseFault(st::Table& t);

}  // namespace prog
