// The days available in the working year of a position's stored balance:
// the stored balance, the entitlement accruing from the balance date to the
// end of that year and the same share of the seniority days.  Vacations
// taken are not subtracted: the callers do that.
#pragma once

#include "hr/vacations/facts.h"

namespace hr::vac {

// The working year [first, next) of a balance date for a hire date: the one
// that contains the date, or with option 91 the one ending on the
// anniversary in the date's calendar year.
std::pair<int32_t, int32_t> balanceYear(int32_t hire, int32_t balanceDate, bool option91);

// ATOST_LIK: in calendar days; `until` (0 = none) before the balance date
// leaves the entitlement share out.
st::Decimal ATOST_LIK(const Employee& e, const Company& c, int position, int32_t until);
// ATOST_LIK2N: workingDays takes the working-day balance and the new
// rules; `until` (0 = none) ends the accrual there.  A limit before the
// balance date adds neither share.
st::Decimal ATOST_LIK2N(const Employee& e, const Company& c, int position, int32_t until, bool workingDays);
// ATOST_LIK3N: the figure of the working year containing the new-rules date.
st::Decimal ATOST_LIK3N(const Employee& e, const Company& c, int position);

}  // namespace hr::vac
