/*
 * Measures a single vacation row: its effective end, its working days as a count or a list, and
 * its calendar length. The functions that walk the days share vacationEnd and isWorkingDay, so the
 * count and the list agree.
 */
#include "hr/vacations/vacation_days.h"

#include "hr/vacations/seniority.h"

namespace hr::vac {

int vacationWeek(const db::ZM01D_Rec& card, const db::ATOST_Rec& r) {
    // ET_NR 0 to 3 means positions 1 to 4; 9 and other values above 3 take the week of position 1.
    const int position = r.ET_NR == 9 || r.ET_NR > 3 ? 1 : int(r.ET_NR) + 1;
    return weekDays(card, position) == 6 ? 6 : 5;
}

int32_t vacationEnd(const db::ATOST_Rec& r) { return r.ND != 0 ? r.ND.value() : r.APB.value(); }

bool usesDayCalendar(const db::ATOST_Rec& r, const Company& c) { return (r.TIPAS == 0 || r.TIPAS == 1) && r.APB >= c.newRules; }

int weekdayRuleDays(const db::ATOST_Rec& r, int week, const Holidays& h) {
    const int32_t end = vacationEnd(r);
    int n = 0;
    for (int32_t d = r.APR; d <= end; ++d)
        if (isWorkingDay(d, week, h)) ++n;
    return n;
}

std::vector<int32_t> dayCalendar(const db::ATOST_Rec& r, int week, const Holidays& h) {
    std::vector<int32_t> days;
    const int32_t end = vacationEnd(r);
    for (int32_t d = r.APR; d <= end; ++d)
        if (isWorkingDay(d, week, h)) days.push_back(d);
    return days;
}

int calendarLength(const db::ATOST_Rec& r, const Holidays& h) {
    const int32_t end = vacationEnd(r);
    if (r.APR == 0 || end < r.APR) return 0;
    int n = end - r.APR + 1;
    if (r.TIPAS == 0 || r.TIPAS == 1) n -= h.countIn(r.APR, end);
    return n;
}

int carryInWorkingDays(const st::Decimal& carry, int week, int places) {
    const st::Decimal v = (carry * st::Decimal(week)).div(st::Decimal(7), places);
    int64_t whole = v.toInt();
    // Any fraction left after rounding to places goes up to a full day: 10 calendar days in a
    // five-day week are 50/7, about 7.14, so 8.
    if (v > st::Decimal::fromInt(whole)) ++whole;
    return int(whole);
}

}  // namespace hr::vac
