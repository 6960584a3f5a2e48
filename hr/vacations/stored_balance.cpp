/*
 * Builds the days available from a stored balance, an entitlement and the seniority days of
 * STAZAS. balanceYear picks the working year, and share scales a year's days to the part left
 * after the balance date. ATOST_LIK and ATOST_LIK2N follow that path and return the bare balance
 * when the balance date or hire date is zero. ATOST_LIK3N starts from the new-rules date instead
 * and adds its seniority days whole.
 */
#include "hr/vacations/stored_balance.h"

#include "hr/vacations/entitlement.h"
#include "hr/vacations/seniority.h"

namespace hr::vac {

namespace {

int yearOf(int32_t d) { return st::dateOfDay(d).year(); }

// Multiplies before dividing, so the result is rounded to two places only once: 28 days for 73 of
// 365 days give 5.60.
st::Decimal share(const st::Decimal& days, int32_t part, int32_t whole) {
    if (whole == 0) return st::Decimal(0, 2);
    return (days * st::Decimal(part)).div(st::Decimal(whole), 2);
}

}  // namespace

std::pair<int32_t, int32_t> balanceYear(int32_t hire, int32_t d, bool option91) {
    const int y = d ? yearOf(d) : 1800;
    int32_t first = anniversary(hire, y - 1), next = anniversary(hire, y);
    // The first guess is the year ending in the date's calendar year. With an anniversary on 15
    // March, 1 May 2016 lies past that end, so the year becomes 15 March 2016 to 15 March 2017,
    // the end excluded.
    if (d != 0 && !option91 && (d < first || d >= next)) {
        first = next;
        next = anniversary(hire, y + 1);
    }
    return {first, next};
}

st::Decimal ATOST_LIK(const Employee& e, const Company& c, int position, int32_t until) {
    const int32_t dp = hireDate(e.card, position), likDat = balanceDate(e.card, position);
    st::Decimal total = storedBalance(e.card, position);
    if (likDat == 0 || dp == 0) return total;
    const auto [prd0, prd] = balanceYear(dp, likDat, c.option91);
    // The balance date itself counts as remaining, so a balance dated on the first day of the year
    // gets the full share.
    const int32_t days = prd - prd0, rest = prd - likDat;
    const YearQuery q{position, yearOf(prd0), dp, prd, false};
    const Entitlement en = ATOST_TRUKME2(e, c, q);
    const st::Decimal ent = en.days.rounded(2);
    // An entitlement made from pieces is added as it stands, without scaling to the rest of the
    // year.
    if (en.fromPieces) total += ent;
    else if (!(until != 0 && until < likDat)) total += share(ent, rest, days);
    if (e.card.STAZ_POZ == 0) total += share(st::Decimal(STAZAS(e, yearOf(prd0), dp, prd, position)), rest, days);
    return total;
}

st::Decimal ATOST_LIK2N(const Employee& e, const Company& c, int position, int32_t until, bool workingDays) {
    const int32_t dp = hireDate(e.card, position), likDat = balanceDate(e.card, position);
    st::Decimal total = workingDays ? e.card.PRDD_LIK.value() : storedBalance(e.card, position);
    if (likDat == 0 || dp == 0) return total;
    auto [prd0, prd] = balanceYear(dp, likDat, c.option91);
    const int32_t days = prd - prd0;
    int32_t rest = prd - likDat;
    const YearQuery q{position, yearOf(prd0), dp, prd, true};
    const Entitlement en = ATOST_TRUKME2N(e, c, q, workingDays, until);
    const st::Decimal ent = en.days.rounded(2);
    // A limit before the balance date: nothing accrues, and no seniority
    // share either (a share of a negative part of the year would lower the
    // balance).
    const bool before = until != 0 && until < likDat;
    if (en.fromPieces) {
        total += ent;
    } else {
        // days keeps the length of the full year while rest shrinks. With the balance on the first
        // day of a 365-day year and until 99 days later, the share is 100/365. STAZAS below also
        // gets the moved prd as its cut.
        if (until != 0 && until < prd) {
            prd = until + 1;
            rest = prd - likDat;
        }
        if (!before) total += share(ent, rest, days);
    }
    if (e.card.STAZ_POZ == 0 && !before) total += share(st::Decimal(STAZAS(e, yearOf(prd0), dp, prd, position)), rest, days);
    return total;
}

st::Decimal ATOST_LIK3N(const Employee& e, const Company& c, int position) {
    const int32_t dp = hireDate(e.card, position), likDat = balanceDate(e.card, position);
    int32_t loc = c.newRules;
    if (likDat == loc) ++loc;
    if (dp == 0 || loc == 0) return st::Decimal(0, 2);
    int32_t prd0 = anniversary(dp, yearOf(loc)), prd = anniversary(dp, yearOf(loc) + 1);
    // The year must contain loc: with an anniversary on 15 March and loc on 1 January 2020, it
    // steps back to the year begun on 15 March 2019.
    if (prd0 > loc) {
        prd0 = anniversary(dp, yearOf(loc) - 1);
        prd = anniversary(dp, yearOf(loc));
    }
    st::Decimal total(0, 2);
    if (likDat >= prd0 && likDat <= prd - 1 && likDat >= loc) total = e.card.PRDD_LIK.value();
    // The query is cut at loc, not at the end of the working year as in the two figures above.
    const YearQuery q{position, yearOf(prd0), dp, loc, true};
    total += ATOST_TRUKME2N(e, c, q, true, 0).days.rounded(2);
    if (e.card.STAZ_POZ == 0) total += st::Decimal(STAZAS(e, yearOf(prd0), dp, prd, position));
    return total;
}

}  // namespace hr::vac
