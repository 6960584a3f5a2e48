// What the vacation entry computes of the vacation it edits: its working
// days by the weekday rule or its day calendar, its length in calendar
// days, and which of the two counts apply.  Nothing here is stored by
// itself: the form keeps the day calendar in its day list and writes it
// with the vacation.
#pragma once

#include "hr/vacations/facts.h"

#include <vector>

namespace hr::vac {

// The working week of the vacation's own position (the first position for
// a vacation of all positions): 6 when its field is "6", else 5.
int vacationWeek(const db::ZM01D_Rec& card, const db::ATOST_Rec& r);
// The real last day: the interruption date when set, else the ordered end.
int32_t vacationEnd(const db::ATOST_Rec& r);

// Whether the vacation counts by a day calendar: an annual or additional
// vacation ordered to end on or after the new-rules date.
bool usesDayCalendar(const db::ATOST_Rec& r, const Company& c);
// The weekday rule: the days from the start to the real end less the
// holidays, the Sundays and, in a five-day week, the Saturdays (a day
// counts off once, a holiday on a Saturday too).
int weekdayRuleDays(const db::ATOST_Rec& r, int week, const Holidays& h);
// The day calendar: the days from the start to the real end that are
// neither Sundays, holidays nor (in a five-day week) Saturdays.
std::vector<int32_t> dayCalendar(const db::ATOST_Rec& r, int week, const Holidays& h);
// The calendar-day length beside the working days ("n k.d."): start to real
// end, less the holidays for annual and additional vacations.
int calendarLength(const db::ATOST_Rec& r, const Holidays& h);
// A calendar-day carry-over in working days: carry x week / 7 rounded to
// `places` decimals, then up to the next whole day (7.14 gives 8, 7.00 with
// a five-day week 5).  The vacation lists round to 0.01; the reserve report
// to 0.001, so that 1.17 calendar days of a six-day week (1.003) raise to 2
// there and stay 1 in the lists.
int carryInWorkingDays(const st::Decimal& carry, int week, int places);

}  // namespace hr::vac
