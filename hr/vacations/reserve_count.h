// The vacation-pay reserve report's count of one employee's position: the
// days due and used over its working years up to the report date, and the
// years of service completed.  Under the rules before the new-rules date
// (or for a card kept on calendar days) in calendar days, working year by
// working year (ATOST_SKAIC); from it in working days (ATOST_NAUJ): the
// years that ended before it in calendar days, the year holding it in
// calendar days up to the day before, its balance then turned into whole
// working days, the rest of it and the later years in working days.  A
// vacation that runs across the date counts its days before it as calendar
// days and its days from it as working days, once.
//
// Both answer from the values given (the entitlement engine's functions
// over the employee's rows) and read nothing.
#pragma once

#include "hr/vacations/count_steps.h"

#include <QString>

namespace hr::vac::reserve {

// One line of the report (LENTELE2): an employee's position, its first
// counted year's start and the year the last counted one begins in, the
// days due and used (calendar or working days by the rules counted), the
// working days recorded with the vacations used, and the months of
// severance pay by length of service.
struct ReserveLine {
    int collective = 0, unit = 0, department = 0;
    QString name;
    int tn = 0;
    int position = 1;
    int32_t start = 0;  // LNT2:DPDATA
    int year = 0;       // LNT2:MET
    st::Decimal due{0, 2}, used{0, 2}, usedWorking{0, 2};
    st::Decimal percent{100, 0};
    int severanceMonths = 0;  // LNT2:IISK
    int completedYears = 0;
};

// Whether the count of a card on the date is the working-day one.
bool newRulesCount(const db::ZM01D_Rec& card, int32_t date, int32_t newRules);

// The calendar-day count of the position (1 to 4).
ReserveLine ATOST_SKAIC(const Employee& e, const Company& c, int position, const CountParams& p);
// The working-day count; c.newRules is the date the rules change.
ReserveLine ATOST_NAUJ(const Employee& e, const Company& c, int position, const CountParams& p);
// The count the card and date ask for.
ReserveLine countPosition(const Employee& e, const Company& c, int position, const CountParams& p);

}  // namespace hr::vac::reserve
