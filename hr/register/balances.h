// The vacation balances the card shows per position (LIK_PERSK1 to
// LIK_PERSK4): the days accruing from the balance date to the end of the
// working year, the seniority days of that part of the year, and the total.
// The year's entitlement and seniority days come from the vacation
// computations, which plug in through VacationEntitlementHook; until they
// do, both count 0 and the total is the stored balance.
#pragma once

#include "storage/context.h"
#include "storage/values.h"
#include "tables/employees.h"

#include <functional>

namespace hr::reg {

// What the vacation computations answer for a position n (1-4) of the card
// as the caller holds it (an open card's unsaved values count) and the
// working year from w0 to w1 (the entitlement without seniority days, in
// calendar days, and whether it was assembled from the dated entitlement
// rows, already pro rata; and the whole seniority days).
struct VacationEntitlementHook {
    std::function<st::Decimal(st::Context&, const db::ZM01D_Rec& card, int position, int w0Year, int32_t start, bool* fromRows,
                              int32_t w1)>
        ATOST_TRUKME2;
    std::function<int(st::Context&, const db::ZM01D_Rec& card, int w0Year, int32_t start, int32_t w1, int position)> STAZAS;
};
// The hook (empty until the vacation computations register theirs).
VacationEntitlementHook& vacationEntitlementHook();

struct Balance {
    st::Decimal accrued;    // IKI_PRADn
    st::Decimal seniority;  // STAZn
    st::Decimal total;      // VISOn
};
// The working year of a balance date (day numbers): by default the one
// that contains the date; with company option 91 the one ending on the
// anniversary in the date's calendar year.
std::pair<int32_t, int32_t> workingYear(int32_t start, int32_t balanceDate, bool option91);
// The balance of position n (1-4) of the employee record.
Balance LIK_PERSK(st::Context& ctx, const db::ZM01D_Rec& r, int position, bool option91);
// The share days × part / whole, to 0.01, halves away from zero.
st::Decimal proRata(const st::Decimal& days, int32_t part, int32_t whole);

}  // namespace hr::reg
