/*
 * Works on inclusive day numbers to settle where a position's count begins and how leave and
 * certificates change a year's days. A zero date means none. Only the certificate count keeps
 * state between calls, in the caller's GivenBack, which stops a certificate from counting twice in
 * one working year.
 */
#include "hr/vacations/count_steps.h"

#include "hr/vacations/entitlement.h"
#include "hr/vacations/report_rows.h"

#include <algorithm>

namespace hr::vac {

int yearOf(int32_t day) {
    const QDate d = st::dateOfDay(day);
    return d.isValid() ? d.year() : 1801;
}

CountStart countStart(const db::ZM01D_Rec& card, int position, int firstYear) {
    CountStart s;
    s.hire = hireDate(card, position);
    s.balanceDate = balanceDate(card, position);
    s.balance = storedBalance(card, position);
    // A missing balance date, being 0, also falls below a real hire date, so its balance is
    // dropped too.
    if (s.balanceDate < s.hire) {
        s.balanceDate = 0;
        s.balance = st::Decimal(0, 2);
    }
    if (s.balanceDate != 0) {
        s.start = anniversary(s.hire, yearOf(s.balanceDate));
        // For a hire on 2015-09-01 and a balance of 2023-03-10, the 2023 anniversary is still
        // ahead, so the start is 2022-09-01.
        if (s.start > s.balanceDate) s.start = anniversary(s.hire, yearOf(s.balanceDate) - 1);
    } else if (firstYear != 0 && yearOf(s.hire) < firstYear) {
        s.start = anniversary(s.hire, firstYear);
    } else {
        s.start = s.hire;
    }
    return s;
}

bool GivenBack::add(int32_t from, int32_t to, int year) {
    const auto key = std::make_tuple(from, to, year);
    if (std::find(seen_.begin(), seen_.end(), key) != seen_.end()) return false;
    seen_.push_back(key);
    return true;
}

int NESTUMO_GIMDYNO_BIUL(const std::vector<db::BIULDAT_Rec>& certificates, const db::ATOST_Rec& leave, int32_t leaveEnd,
                         int32_t from, int32_t to, int year, GivenBack& given) {
    int days = 0;
    const int32_t first = leave.APR, planned = leave.APB;
    for (const db::BIULDAT_Rec& b : certificates) {
        if (b.PR_DATA > leaveEnd) break;
        if (b.TIPAS != 3) continue;
        const int32_t pr = b.PR_DATA, pab = b.PAB_DATA;
        const bool overlaps =
            (pr >= first && pr <= planned) || (pab >= first && pab <= planned) || (pr <= first && pab >= planned);
        if (!overlaps || pr > to || pab < from) continue;
        const int32_t a = std::max(pr, from);
        const int32_t e = std::min({pab, to, planned});
        // The empty span is tested first, so such a certificate is not marked as given. The key
        // holds the unclipped dates, so another leave meeting the same certificate adds nothing
        // that year.
        if (e < a || !given.add(pr, pab, year)) continue;
        days += e - a + 1;
    }
    return days;
}

int lostDays(int32_t first, int32_t last, int32_t from, int32_t to, bool toCounts) {
    // With a span of 100 to 200, a leave of 190 to 210 loses 10 days, or 11 when the last day
    // counts.
    if (first >= from && first <= to && last > to) return to - first + (toCounts ? 1 : 0);
    if (first < from && last >= from && last <= to) return last - from + 1;
    if (first >= from && last <= to) return std::max(0, last - first + 1);
    return 0;
}

QString yearPeriod(int32_t first, int32_t last, bool unpaid) {
    QString t = dashedDate(first) + QStringLiteral("    /    ") + dashedDate(last);
    if (unpaid) t += QStringLiteral("yra nep");
    return t.left(35);
}

}  // namespace hr::vac
