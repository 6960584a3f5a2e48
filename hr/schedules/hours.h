// Hours.minutes values: the working time of schedules, group sheets and
// timesheets is a decimal whose whole part is hours and whose two decimals
// are minutes (7.30 is seven hours thirty minutes, not seven and a half).
// These procedures convert, add, test and write such values, and name the
// weekday of a date.  All arithmetic is exact decimal arithmetic; none of
// them touches a table.
#pragma once

#include "storage/values.h"

#include <QString>

namespace hr {

// The whole hours of a value (truncated toward zero) and its minutes: the
// first two decimals read as a whole number, the rest dropped (7.305 has 30
// minutes).  Both carry the value's sign.
int64_t wholeHours(st::Decimal v);
int64_t minutesOf(st::Decimal v);

// Decimal hours (7.50 = seven and a half) to hours.minutes (7.30) and back,
// two places, half away from zero; 0 stays 0.  Minutes above 59 carry into
// the hours on the way back (7.75 gives 8.25).
st::Decimal VAL_KONV60(st::Decimal decimalHours);
st::Decimal VAL_KONV100(st::Decimal hoursMinutes);

// The sum of two hours.minutes values with at most one carry of 60 minutes
// (0.50 + 0.80 gives 1.70); two places.  Totals feed the running sum back
// in as the first value.
st::Decimal sumOfHours(st::Decimal a, st::Decimal b);  // VAL_SUMA of values of any places
inline st::Decimal VAL_SUMA(st::Decimal a, st::Decimal b) {
    // Every entry of every sheet's day is added, with the two places hours
    // are kept with: hours and minutes are the units' quotient and rest by 100.
    if (a.scale() != 2 || b.scale() != 2) return sumOfHours(a, b);
    const int64_t ha = a.units() / 100, hb = b.units() / 100;
    int64_t m = (a.units() - ha * 100) + (b.units() - hb * 100);
    int64_t carry = 0;
    if (m > 59) {
        carry = 1;
        m -= 60;
    }
    return st::Decimal((ha + hb + carry) * 100 + m, 2);
}

// Why a value is no valid working time: "" when it is 0 or less, or at most
// 24 with minutes 00 to 59; "Per ilgas darbo laikas!" above 24, "Valanda
// turi tik 60 minučių!" for minutes above 59.
QString hoursFault(st::Decimal v);
// 0 when valid, 1 when not; unless quiet is non-zero the fault is shown in a
// message box "Klaida" with the single button "Tęsti" (the caller then keeps
// the focus on the control it was checking).
int VAL_GERA(st::Decimal v, int quiet);

// The value as text: words non-zero gives "7 val. 30 min." ("" for 0);
// otherwise "7:30", "" for 0 only when blankIfZero is non-zero.
QString VAL_TXT(st::Decimal v, int words, int blankIfZero);
// VAL_TXT(v, 0, 0) written into `out`, which holds kHoursTextMax
// characters; returns how many it wrote.  The timesheet rows write their
// cells' lines straight into one text with it.
inline constexpr int kHoursTextMax = 32;
int writeHoursText(st::Decimal v, char16_t* out);

// The Lithuanian weekday name of a date, left-aligned in 14 characters
// ("Sekmadienis" or "S" ...); 14 blanks when the year, month or day is 0.
// A day beyond the month counts on into the next month, a month above 12
// into the next year.
QString D_PAV(int year, int month, int day, int full);

// The clock text hh:mm of an hours.minutes value (8.30 gives 08:30, 8.75
// gives 09:15, 0 gives 00:00); a time of the following day (24 and more)
// shows its clock time.
QString LAIKAS(st::Decimal v);
// The length end - start of two hh:mm clock texts as hh:mm; a break that
// runs past midnight (end before start) counts to the end on the next day.
QString clockSpan(const QString& start, const QString& end);

}  // namespace hr
