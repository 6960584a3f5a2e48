// The clock times of one schedule day (its two working intervals, its
// break and its work object, kept in the schedule record) and the further
// breaks of the day (DTPERTR rows, written at once), with the copy of one
// day's settings to every day of the month or to a range of days.
#pragma once

#include "storage/context.h"
#include "tables/worktime.h"

#include <array>
#include <vector>

namespace hr {

struct DayTimes {
    std::array<st::Decimal, 4> interval{};  // DTG:DV[d,1..4]
    std::array<st::Decimal, 2> pause{};     // DTG:DP[d,1..2]
    int16_t object = 0;                     // DTG:D_O[d]
};
DayTimes dayTimes(const db::DTGRAF_Rec& r, int day);
void keepDay(db::DTGRAF_Rec& r, int day, const DayTimes& t);

// The break rows of a schedule's day, by start.
// The breaks of one day of a schedule; *failed (when given) tells a read
// that stopped on a table error rather than at the day's last break.
std::vector<db::DTPERTR_Rec> dayBreaks(st::Context& ctx, int32_t schedule, int day, bool* failed = nullptr);

// Stores `t` into every day from `first` to `last` of the record's month
// and adds a copy of each break of `listedDay` to every other day of that
// range (a start the day already has is skipped without a message).  A
// first day after the last stores and copies nothing.  A day the month does
// not have, a time the day window refuses or an object not in list 153
// refuse the whole spread (false, with the window's message).  DTPERTR is
// open.
bool spreadDay(st::Context& ctx, db::DTGRAF_Rec& r, const DayTimes& t, int listedDay, int first, int last);

// A value of the day-range dialog held within its bounds.
inline int withinBounds(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace hr
