// A table held as a whole, as a record is held: another window or station
// that asks for it waits up to its bound, then fails with 43 (E_HELD);
// release() or closing the table lets it go, and it goes with its owner.
// It keeps no write out: a procedure that rewrites the table asks for the
// hold first.
#pragma once

#include "storage/table.h"

namespace st {

bool holdWhole(Table& t, int seconds);

}  // namespace st
