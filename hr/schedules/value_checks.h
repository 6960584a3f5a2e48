// What a headless write of a timesheet, a group sheet or a schedule checks
// of the values it is given before it writes anything: the same tests the
// forms make of the same values, with the same messages, so that no caller
// can store what no form would.  Each shows its message and returns true
// when it refuses.
#pragma once

#include "storage/context.h"
#include "storage/values.h"

namespace hr {

inline constexpr int kObjectList = 153;

// A day the month does not have (outside 1 to its last day).
bool dayRefused(int year, int month, int day);
// A range of days from..to: nothing to refuse when from is after to (no day
// is written), else either end outside the month.
bool dayRangeRefused(int year, int month, int from, int to);
// Hours.minutes that VAL_GERA refuses (its message), or below 0: no entry
// of a form takes a negative time.
bool hoursRefused(st::Decimal v);
// A working-time code of list 139: 0 gives message 1005 unless `zeroAllowed`,
// a code without a name there message 2008.
bool workCodeRefused(st::Context& ctx, int code, bool zeroAllowed = false);
// A work object of list 153: 0 is none; another without a name there gives
// message 2008.
bool objectRefused(st::Context& ctx, int object);

}  // namespace hr
