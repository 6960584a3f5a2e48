// The balances a line of a group vacation order shows for its employee: for
// each working year of a position the days due (the entitlement, pro rata
// for the part of the year counted at the as-of date, the carried balance in
// the year it was carried into) and the days used by the annual and
// additional vacations granted for it; and the list of working years the
// clerk picks the line's working year from.  These are the line's own
// counts, not the reports' working-year count.  They read nothing.
#pragma once

#include "hr/vacations/facts.h"

#include <QString>

#include <array>
#include <vector>

namespace hr::vac::line {

// The report values the counts take: the first year counted (ZIM:REZERV2,
// 0 = from the hire year), the last order date counted (0 = every order)
// and whether the vacations are counted by their order date rather than
// their dates.
struct Settings {
    int firstYear = 0;
    int32_t ordersUpTo = 0;
    bool byOrderDate = false;
};

// One working year of a position, named by the calendar year it starts in.
struct YearBalance {
    int year = 0;
    st::Decimal due{0, 2}, used{0, 2};
};

// ATOST_SKAIC: the working years of `position` (1-4) hired on `hire`, from
// the first one counted to the as-of date's year: the carry year (the one
// holding the carried balance's date) takes ATOST_LIK, every other year
// ATOST_TRUKME; a year whose entitlement does not change within it is
// counted pro rata for the days worked of the part before the as-of date
// (absences that stop the accrual taken off, maternity certificates of a
// whole-period child-care leave added back), the carried balance whole.
std::vector<YearBalance> ATOST_SKAIC(const Employee& e, const Company& c, int position, int32_t hire, int32_t asOf,
                                     const Settings& s);

// LIKUTIS: the years of each position counted (index 0 for position 1):
// those the position works at the as-of date (`works`, the position's
// DARB_DIRB3), the second and fourth only while held without a dismissal
// date.  A position not counted has no years.
using Balances = std::array<std::vector<YearBalance>, 4>;
Balances LIKUTIS(const Employee& e, const Company& c, int32_t asOf, const std::array<bool, 4>& works, const Settings& s);

// One row of the list of working years.
struct PeriodRow {
    int nr = 0;
    QString period;  // "2023.03.01 - 2024.02.29"
    int32_t from = 0, to = 0;
    st::Decimal balance{0, 2};  // days due less days used of the year, 0 when not counted
    bool even() const { return nr % 2 == 0; }
};

// LAIKOT: the working years of the line's position (AIB:ET_NR 0-3, all
// positions as the first) from its hire year to `lastYear`, each with its
// balance; none when the position has no hire date.
std::vector<PeriodRow> LAIKOT(const db::ZM01D_Rec& card, int etNr, const Balances& b, int lastYear);

// The position (1-4) a line's AIB:ET_NR stands for.
int positionOf(int etNr);

}  // namespace hr::vac::line
