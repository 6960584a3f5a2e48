/*
 * Turns length of service into extra vacation days and counts the working days of a range. STAZAS
 * first rules out cards and years that earn nothing, then passes the result of seniorityYears to
 * seniorityDays. Child-care leave is measured in months by the local helpers and taken off the
 * years. DARB_DIEN prefers the marked day rows and falls back on isWorkingDay.
 */
#include "hr/vacations/seniority.h"

#include "hr/vacations/entitlement.h"

#include <algorithm>

namespace hr::vac {

namespace {

int32_t realEnd(const db::ATOST_Rec& r) { return r.ND != 0 ? r.ND.value() : r.APB.value(); }

// A fraction of a month, to 0.01.
st::Decimal monthShare(int days, int daysInMonth) { return st::Decimal(days).div(st::Decimal(daysInMonth), 2); }

// The months of one child-care period: the first and last months by their
// days, the months between whole.
st::Decimal monthsOf(int32_t from, int32_t to) {
    const QDate a = st::dateOfDay(from), b = st::dateOfDay(to);
    if (!a.isValid() || !b.isValid() || to < from) return st::Decimal(0);
    // Both ends count. From 16 April to 15 June is 15/30 + 15/30 for the outer months plus one
    // whole month between, so 2 months.
    if (a.year() == b.year() && a.month() == b.month()) return monthShare(b.day() - a.day() + 1, a.daysInMonth());
    st::Decimal m = monthShare(a.daysInMonth() - a.day() + 1, a.daysInMonth()) + monthShare(b.day(), b.daysInMonth());
    const int between = (b.year() * 12 + b.month()) - (a.year() * 12 + a.month()) - 1;
    return m + st::Decimal(between);
}

}  // namespace

int seniorityDays(const st::Decimal& years) {
    if (years < st::Decimal(10)) return 0;
    // Band 0 ends below 15 years and gives 3 days, band 8 ends below 55 and gives 11. For 22 years
    // the first limit above is 25, in band 2, so the result is 5.
    for (int band = 0; band < 9; ++band)
        if (years < st::Decimal(15 + 5 * band)) return 3 + band;
    return 12;
}

st::Decimal seniorityYears(const Employee& e, int year, int32_t hire, int32_t cut, int position) {
    const QDate h = st::dateOfDay(hire);
    if (!h.isValid()) return st::Decimal(0);
    const QDate k = st::dateOfDay(cut);
    if (k.isValid() && k.year() == year && (k.month() < h.month() || (k.month() == h.month() && k.day() < h.day())))
        return st::Decimal(year - h.year() - 1);

    const db::ZM01D_Rec& card = e.card;
    // Only calendar years are added to the stored figure: 12.5 years stored in 2010 make 17.5 for
    // 2015.
    st::Decimal years = card.BDS_DATA != 0 ? card.BDS.value() + st::Decimal(year - st::dateOfDay(card.BDS_DATA).year())
                                           : st::Decimal(year - h.year());
    const int32_t w = anniversary(hire, year);

    // Child-care periods begun by the start of the working year, merged.
    std::vector<std::pair<int32_t, int32_t>> periods;
    for (const db::ATOST_Rec& r : e.vacations) {
        if (!(r.ET_NR == 9 || int(r.ET_NR) == position - 1)) continue;
        // Stopping here relies on the vacations being in order of start date; a late row placed
        // early would hide the ones after it.
        if (r.APR > w) break;
        if (r.TIPAS != 3) continue;
        const int32_t end = std::min(realEnd(r), w);
        // Overlapping periods are joined so that a shared day is not taken off the seniority
        // twice.
        if (!periods.empty() && r.APR <= periods.back().second) periods.back().second = std::max(periods.back().second, end);
        else periods.push_back({r.APR.value(), end});
    }
    st::Decimal months(0);
    for (const auto& [from, to] : periods) months += monthsOf(from, to);
    if (!months.isZero()) years -= months.div(st::Decimal(12), 2);
    return years;
}

int STAZAS(const Employee& e, int year, int32_t hire, int32_t cut, int position) {
    if (e.card.STAZ_POZ == 1) return 0;
    const QDate h = st::dateOfDay(hire);
    if (!h.isValid()) return 0;
    if (year < 2003 || (year == 2003 && (h.month() < 4 || (h.month() == 4 && h.day() <= 25)))) return 0;
    return seniorityDays(seniorityYears(e, year, hire, cut, position));
}

bool isWorkingDay(int32_t d, int week, const Holidays& h) {
    const int wd = st::weekday(d);
    if (wd == 0 || (wd == 6 && week != 6)) return false;
    return !h.contains(d);
}

int DARB_DIEN(const std::vector<int32_t>* dayRows, int32_t from, int32_t to, int week, const Company& c) {
    if (to < c.newRules) return 0;
    if (dayRows) {
        // The binary searches need dayRows in ascending order. Both ends of the range are
        // included, and the distance between the two positions is the count.
        const auto lo = std::lower_bound(dayRows->begin(), dayRows->end(), from);
        const auto hi = std::upper_bound(dayRows->begin(), dayRows->end(), to);
        if (hi > lo) return int(hi - lo);
    }
    int n = 0;
    for (int32_t d = from; d <= to; ++d)
        if (isWorkingDay(d, week, c.holidays)) ++n;
    return n;
}

}  // namespace hr::vac
