// Rules of the employee card that compute without its window: what an
// identity code says of the sex and birth date, the vacation-in-calendar-days
// mark kept inside ZM0:PAP4, the day difference of the "Atost. pr." tab, and
// the enabling of a position slot's unit.
#pragma once

#include "tables/employees.h"

#include <QString>

#include <optional>

namespace hr::emp {

struct IdentityFacts {
    std::optional<QString> sex;    // "V" or "M"
    std::optional<int32_t> birth;  // day number
    bool complete = false;         // 11 digits, not 0: the rule applied
};
// The identity-code rule: with 11 digits (and not all zero) the first digit
// gives the sex (3/5 man, 4/6 woman) and the century (5/6: 2000s, else
// 1900s), digits 2-7 the birth date.  Digits that form no date leave the
// birth date as it was (birth stays empty) rather than storing a wrong one.
IdentityFacts identityFacts(const QString& typed);
// The birth date by that rule of an identity code kept as a number (its
// eleven digits with the leading zeros left out); none when the digits form
// no date or the number has more than eleven.
std::optional<int32_t> identityBirth(int64_t code);
// Applies the facts to the record; true when something changed.
bool applyIdentity(db::ZM01D_Rec& r, const IdentityFacts& f);

// Character 26 of ZM0:PAP4: vacations counted in calendar days.
int calendarDaysMark(const db::ZM01D_Rec& r);
void setCalendarDaysMark(db::ZM01D_Rec& r, int mark);

// D3 = D2 - D1 + 1, 0 while either date is missing.
int32_t dayDifference(int32_t d1, int32_t d2);

// A slot's unit is offered only for a part-time size (neither 0 nor 1).
bool unitOffered(st::Decimal size);

}  // namespace hr::emp
