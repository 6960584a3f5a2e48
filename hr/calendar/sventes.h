// The public-holiday calendar: the built-in holiday rules, the Easter date
// they rest on, the lookup every working-time and vacation computation asks,
// and the fill that writes the rules' holidays into SVENTINES.
//
// The table, not the rules, decides: SVENTES reads SVENTINES only, so a
// holiday the users add, rename or delete takes effect everywhere at once.
#pragma once

#include "storage/context.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace hr {

// Easter is given from this year on; earlier years have no "Velykos".
inline constexpr int kFirstEasterYear = 2002;
// 2 November has been a public holiday since this year.
inline constexpr int kFirstVelinesYear = 2020;

// Gregorian Easter Sunday of a year (any year the calendar has).
QDate gregorianEaster(int year);

// The holiday the built-in rules give for a date (day number), or "".  The
// name may be longer than SVE:PAV; whoever stores it keeps its first 50
// characters.  Pure: no table, no state, any thread.
QString SVENCIU_GEN(int32_t date);

// The holidays the rules give in one year, in date order.
std::vector<std::pair<int32_t, QString>> holidaysOfYear(int year);

// The name of the public holiday on a date from this window's SVENTINES, or
// "" when no row has that date, its name is blank or the read fails (the
// table not open included).  The caller keeps SVENTINES open.  The window's
// SVENTINES buffer is left with the row read, or cleared with SVE:DATA set
// to the date.
QString SVENTES(st::Context& ctx, int32_t date);
inline bool isHoliday(st::Context& ctx, int32_t date) { return !SVENTES(ctx, date).isEmpty(); }
// The dates from `first` to `last` that SVENTES names, read in one walk (a
// run asks them from memory).  The caller keeps SVENTINES open.
std::set<int32_t> holidaysBetween(st::Context& ctx, int32_t first, int32_t last);

// Adds a SVENTINES row for each date from `first` to `last` (day numbers)
// that the rules make a holiday and that has no row yet; a row that exists
// is left as it is, whatever its name.  A failed addition leaves that date
// without a row and the fill goes on.  SVENTINES must be open for writing.
// Returns the number of rows added.
int fillHolidays(st::Context& ctx, int32_t first, int32_t last);

}  // namespace hr
