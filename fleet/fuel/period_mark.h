// The month's fuel write-off mark: code 1 of reference list 13 names a
// period (year in characters 1-4, month in 6-7) and, in character 9, "1"
// once that month's write-off was confirmed.  A change to the month's
// waybills takes the mark off, so the month is written off again.
#pragma once

#include "storage/context.h"

namespace fleet {

// NAUJAS_DOK_NR: when the row names this year and month (read as numbers,
// so "2024 03" and "2024 3" both name March) and carries the mark, the
// mark becomes "0", the first 8 characters kept.  Nothing else changes and
// nothing is shown; true when the row was written.  PAVAD is opened for
// the call when it is not open.  The waybill windows call it after a line
// is added and before lines are deleted.
bool NAUJAS_DOK_NR(st::Context& ctx, int year, int month);

}  // namespace fleet
