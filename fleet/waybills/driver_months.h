// The full waybills' rules that need no window: the period lock of the driver windows, a driver's month
// met twice, the waybill blank a saved line registers, and the month's
// lines with their totals.
#pragma once

#include "storage/context.h"
#include "tables/fleet.h"

#include <cstdint>

namespace fleet {

// Position `pos` of the logged user's rights as a digit (blank 0); 0 when
// nobody is logged in.
int userRight(st::Context& ctx, int pos);

// The period lock: the chosen period lies before the period of code 1 of
// reference list 13 and not before that of code 2 (year in characters 1-4
// of the name, month in 6-7, compared as numbers).  A missing row, or one
// whose name holds no period, never locks.
bool periodLocked(st::Context& ctx, int year, int month);

// F44A_DUBLIS's question: whether another driver's month has the same year,
// month, name (ignoring case) and department.  Read through the second
// instance, the caller's buffer stays as it is.
bool driverMonthExists(st::Context& ctx, const db::F44A_Rec& header);

// The issued-waybill row a saved line registers when its series and number
// are not yet in the month: the line's driver (his name from the driver's
// month), department and vehicle, valid for the whole month.  Written by
// the caller in the line's transaction; false when the row is there.
bool blankMissing(st::Context& ctx, const db::F44B_Rec& line);
bool addBlank(st::Context& ctx, const db::F44B_Rec& line, const QString& driverName);

}  // namespace fleet
