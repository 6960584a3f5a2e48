// The vacation entry's list of the employee's working years with the days
// left in each: the days due of each year from the entitlement engine, the
// days used by the vacations granted for it, pro rata for the part of the
// year counted.  In calendar days for a card kept on calendar days; else
// the years before the new rules in calendar days, their balance carried
// into the year of the new-rules date in working days beside what that year
// earns from the date on, and the years from it in working days.  Reads
// nothing and writes nothing.
#pragma once

#include "hr/vacations/facts.h"

#include <QString>

#include <optional>
#include <vector>

namespace hr::vac {

// One working year's figures.
struct YearFigures {
    int year = 0;              // the calendar year it starts in
    int32_t from = 0, to = 0;  // first and last day
    QString period;            // "2022-09-01    /    2023-08-31", "yra nep" appended for unpaid leave
    st::Decimal due, used;     // the figures the balance counts with: calendar or working days by the rules
    // The figures of each unit where the year has them: calendar days for
    // a card on calendar days and for the years before the new rules (the
    // year that holds their first day: its days before it), working days
    // for the years from the new rules on.
    bool inCalendarDays = false, inWorkingDays = false;
    st::Decimal calendarDue, calendarUsed;
};

// One row of the list.
struct BalanceRow {
    int nr = 0;
    QString period;  // "2022.09.01 - 2023.08.31"
    int32_t from = 0, to = 0;
    st::Decimal balance;  // days due less days used, in the unit the rules count in
    // The balance in each unit the year's figures give (unset: none).
    std::optional<st::Decimal> calendarDays, workingDays;
    bool even() const { return nr % 2 == 0; }
};

// The position the list counts for a vacation: its own; for a vacation of
// all positions the first position not dismissed (the fourth when the
// first three are).
int balancePosition(const db::ZM01D_Rec& card, const db::ATOST_Rec& r);

// The year figures of a position up to the balance date; under the new
// rules the first year the list shows goes to *firstShown.
std::vector<YearFigures> yearFigures(const Employee& e, const Company& c, int position, int32_t balanceDate,
                                     int* firstShown = nullptr);

// The list for the vacation: one row a working year from the position's
// hire year to `lastYear` (the current calendar year), the years before
// the first one counted in calendar days left out under the new rules;
// `works` says whether the position is held at the balance date (the
// figures are 0 when it is not).  Empty when the position has no hire date.
std::vector<BalanceRow> balanceList(const Employee& e, const Company& c, const db::ATOST_Rec& vacation, int32_t balanceDate,
                                    int lastYear, bool works);

}  // namespace hr::vac
