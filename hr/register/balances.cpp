/*
 * Computes a position's vacation balance in three steps: slotOf() picks the position's fields from
 * the card, workingYear() finds the year around the balance date, and proRata() scales the yearly
 * figures to the part left. The yearly figures come from the hook's functions, each tested before
 * its call.
 */
#include "hr/register/balances.h"

namespace hr::reg {

VacationEntitlementHook& vacationEntitlementHook() {
    static VacationEntitlementHook h;
    return h;
}

namespace {

// The date with the month and day of `start` in year y (29 February gives
// the last day of February in other years).
int32_t anniversary(int32_t start, int year) {
    const QDate s = st::dateOfDay(start);
    const QDate first(year, s.month(), 1);
    // The day is capped at the month's length: a start of 29.02.2020 gives 28.02.2021.
    return st::dayNumber(QDate(year, s.month(), std::min(s.day(), first.daysInMonth())));
}

struct Slot {
    int32_t start, date;
    st::Decimal balance;
};
Slot slotOf(const db::ZM01D_Rec& r, int n) {
    switch (n) {
        case 2: return {r.DPDAT2, r.PRAT_DAT2, r.PRAT_LIK2.value()};
        case 3: return {r.DPDAT3, r.PRAT_DAT3, r.PRAT_LIK3.value()};
        case 4: return {r.DPDAT4, r.PRAT_DAT4, r.PRAT_LIK4.value()};
        default: return {r.DPDAT, r.PRAT_DATA, r.PRAT_LIK.value()};
    }
}

}  // namespace

std::pair<int32_t, int32_t> workingYear(int32_t start, int32_t d, bool option91) {
    if (start == 0) return {0, 0};
    const int y = d ? st::dateOfDay(d).year() : QDate::currentDate().year();
    int32_t w0 = anniversary(start, y - 1), w1 = anniversary(start, y);
    // The end is exclusive. For a start of 15.03.2010, the date 10.02.2020 lies in 15.03.2019 to
    // 15.03.2020; 01.05.2020 falls past it and moves on to 15.03.2020 to 15.03.2021, unless option
    // 91 holds it back.
    if (d != 0 && !option91 && (d < w0 || d >= w1)) {
        w0 = anniversary(start, y);
        w1 = anniversary(start, y + 1);
    }
    return {w0, w1};
}

st::Decimal proRata(const st::Decimal& days, int32_t part, int32_t whole) {
    // Otherwise 28 days with 100 of 365 days left give 7.67.
    if (whole == 0) return st::Decimal(0);
    return (days * st::Decimal(part)).div(st::Decimal(whole), 2);
}

Balance LIK_PERSK(st::Context& ctx, const db::ZM01D_Rec& r, int n, bool option91) {
    const Slot s = slotOf(r, n);
    Balance b;
    b.accrued = st::Decimal(0);
    b.seniority = st::Decimal(0);
    const auto [w0, w1] = workingYear(s.start, s.date, option91);
    const int32_t length = w1 - w0;
    const VacationEntitlementHook& h = vacationEntitlementHook();
    const int w0Year = w0 ? st::dateOfDay(w0).year() : 0;
    if (s.date != 0 && s.start != 0 && h.ATOST_TRUKME2) {
        bool fromRows = false;
        const st::Decimal e = h.ATOST_TRUKME2(ctx, r, n, w0Year, s.start, &fromRows, w1).rounded(2);
        // Days assembled from the dated rows are already a share of the year; scaling them again
        // would count the reduction twice.
        b.accrued = fromRows ? e : proRata(e, w1 - s.date, length);
    }
    if (r.STAZ_POZ == 0 && s.start != 0 && h.STAZAS)
        b.seniority = proRata(st::Decimal(h.STAZAS(ctx, r, w0Year, s.start, w1, n)), w1 - s.date, length);
    b.total = s.balance + b.accrued + b.seniority;
    return b;
}

}  // namespace hr::reg
