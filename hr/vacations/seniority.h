// The seniority extra days of a working year and the working days of a
// vacation under the new rules.
#pragma once

#include "hr/vacations/facts.h"

#include <vector>

namespace hr::vac {

// STAZAS: the extra days for long seniority in the working year starting
// in `year` for a hire date (its month and day give the anniversary): none
// below 10 years, 3 from 10, one more each further 5 years, at most 12.
// The years come from the stored seniority (ZM0:BDS at ZM0:BDS_DATA) or the
// hire year, less the months of child-care leave begun by the start of the
// working year; a cut in `year` before the anniversary counts the whole
// years before it, without the stored figure or child care.  0 when the
// card asks for no seniority days or the year starts by 2003-04-25.
int STAZAS(const Employee& e, int year, int32_t hire, int32_t cut, int position);
// The seniority years STAZAS reaches its days from (for the tests and the
// entitlement report).
st::Decimal seniorityYears(const Employee& e, int year, int32_t hire, int32_t cut, int position);
// The extra days of a seniority in years.
int seniorityDays(const st::Decimal& years);

// DARB_DIEN: the working days of [from, to] under the new rules: the marked
// days of the vacation's day calendar there, or, when it marks none, the
// days that are neither holidays, Sundays nor (unless week is 6)
// Saturdays.  0 when the range ends before the new-rules date.
int DARB_DIEN(const std::vector<int32_t>* dayRows, int32_t from, int32_t to, int week, const Company& c);

// Whether a date is a working day of a week of `week` days: not a holiday,
// not a Sunday, not a Saturday unless week is 6.
bool isWorkingDay(int32_t d, int week, const Holidays& h);

}  // namespace hr::vac
