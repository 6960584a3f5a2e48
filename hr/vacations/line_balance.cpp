/*
 * Counts, for each working year of a position, the vacation days due and used, and turns them into
 * the list of years a clerk picks from. LIKUTIS chooses the positions that count and runs
 * ATOST_SKAIC for each; LAIKOT takes that result and pairs each working year from the hire year to
 * the last one asked for with its balance. A working year runs from one anniversary of the hire to
 * the day before the next. Nothing is kept between calls.
 */
#include "hr/vacations/line_balance.h"

#include "hr/vacations/entitlement.h"
#include "hr/vacations/stored_balance.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace hr::vac::line {

namespace {

int yearOf(int32_t d) {
    const QDate q = st::dateOfDay(d);
    return d != 0 && q.isValid() ? q.year() : 0;
}

QString dotted(int32_t d) { return d ? st::dateOfDay(d).toString(QStringLiteral("yyyy.MM.dd")) : QString(); }

// ET_NR counts positions from 0, so 0 belongs to position 1, while 9 belongs to every position.
bool belongs(const db::ATOST_Rec& r, int position) { return r.ET_NR == 9 || int(r.ET_NR) + 1 == position; }

}  // namespace

int positionOf(int etNr) { return etNr >= 1 && etNr <= 3 ? etNr + 1 : 1; }

std::vector<YearBalance> ATOST_SKAIC(const Employee& e, const Company& c, int position, int32_t hire, int32_t asOf,
                                     const Settings& s) {
    const db::ZM01D_Rec& z = e.card;
    const int32_t A = asOf;
    const st::Decimal stored = storedBalance(z, position);
    int32_t carryDate = balanceDate(z, position);
    st::Decimal carried = stored;
    // A balance dated before the hire is no balance of this position.
    if (carryDate < hire) {
        carryDate = 0;
        carried = st::Decimal(0, 2);
    }
    // The first working year counted: the one holding the carried balance,
    // else the company's first year when the hire is before it.
    int32_t first = hire;
    if (carryDate) {
        first = anniversary(hire, yearOf(carryDate));
        // The anniversary in the balance's calendar year may still lie ahead: hired 2019-09-01
        // with a balance dated 2023-03-15, the year holding it starts on 2022-09-01, not
        // 2023-09-01.
        if (first > carryDate) first = anniversary(hire, yearOf(carryDate) - 1);
    } else if (s.firstYear && yearOf(hire) < s.firstYear) {
        first = anniversary(hire, s.firstYear);
    }
    // Counted by the order date, a vacation granted for a later working year
    // carries the count on to that year, and the years from the first such
    // one are owed nothing more.
    int lastYear = yearOf(A), advanceYear = 0;
    int32_t advanceLimit = A;
    if (s.byOrderDate)
        for (const db::ATOST_Rec& r : e.vacations) {
            if (!belongs(r, position)) continue;
            if (s.ordersUpTo && r.AD > s.ordersUpTo) continue;
            if (yearOf(r.LT0) <= lastYear && r.LT0 <= A) continue;
            lastYear = yearOf(r.LT0);
            if (advanceYear == 0) advanceYear = lastYear;
            advanceLimit = r.LT;
        }

    std::vector<YearBalance> out;
    // Maternity certificates already counted, by their counted dates and year.
    std::set<std::tuple<int32_t, int32_t, int>> certificatesCounted;
    for (int y = yearOf(first); y <= lastYear; ++y) {
        const int32_t ys = anniversary(hire, y), ye = anniversary(hire, y + 1);
        // With no vacation granted ahead the limit is the as-of date: hired on a 1 September and
        // counted at 2024-05-10, the year 2024 has not begun and the list ends with 2023.
        if (ys > advanceLimit) break;
        const bool carryYear = carryDate != 0 && ys <= carryDate && carryDate < ye;
        st::Decimal due;
        bool split = false;
        if (carryYear) {
            due = ATOST_LIK(e, c, position, A);
        } else {
            const Entitlement en = ATOST_TRUKME(e, c, YearQuery{position, y, hire, A, z.STAZ_POZ != 0});
            due = en.days;
            split = en.fromPieces;
        }
        // The part of the year counted: from its start (the balance date in
        // the carry year) to the as-of date when that lies inside it.
        const int32_t ps = carryYear ? carryDate : ys;
        const int32_t length = ye - ps;
        int32_t worked = length, pe = ye;
        // When the as-of date falls inside the year, pe is that date, itself counted; otherwise pe
        // is ye, the first day after the year. From 2024-03-01 to 2024-03-31 worked is 31, against
        // a length of 365.
        if (A >= ps && A < ye) {
            worked = ye == A + 1 ? length : A - ps + 1;
            pe = A;
        }
        st::Decimal used(0, 2);
        int maternity = 0;
        for (const db::ATOST_Rec& r : e.vacations) {
            if (!belongs(r, position)) continue;
            int32_t end = r.ND != 0 ? r.ND.value() : r.APB.value();
            if (carryDate && r.AD < carryDate && end < carryDate) continue;
            if (s.ordersUpTo && r.AD > s.ordersUpTo) continue;
            // Counted by dates, a vacation still running at the as-of date uses only its days up
            // to then; counted by order date, it is taken to its end.
            if (!s.byOrderDate) {
                if (r.APR > A) continue;
                end = std::min(end, A);
                if (end < r.APR) continue;
            }
            const int type = r.TIPAS;
            if (type == 0 || type == 1) {
                const bool grantedFor = r.LT0 >= ys && r.LT <= ye;
                // In the carry year, vacations granted for earlier working years are charged too,
                // unless option91 is set.
                const bool earlier = !c.option91 && carryYear && r.LT0 < ys;
                if ((grantedFor || earlier) && end >= r.APR)
                    used += st::Decimal(end - r.APR + 1 - c.holidays.countIn(r.APR, end));
                continue;
            }
            if (type == 5 || c.types.of(type) == 0) continue;
            const bool startsIn = r.APR >= ps && r.APR <= pe, endsIn = end >= ps && end <= pe;
            // The day pe is taken off only when it is the as-of date: an absence from day 20 to
            // beyond pe = 30 costs 11 days then, but 10 when pe is ye.
            if (startsIn && end > pe) worked -= pe - r.APR + (pe != ye ? 1 : 0);
            else if (r.APR < ps && endsIn) worked -= end - ps + 1;
            else if (startsIn && endsIn) worked -= end - r.APR + 1;
            const bool whole = r.APR <= ps && end >= pe;
            if (type == 3 && whole) {
                // The pregnancy and childbirth certificates within the leave
                // count as days worked.
                for (const db::BIULDAT_Rec& b : e.certificates) {
                    // This break relies on the certificates being in ascending order of PR_DATA.
                    if (b.PR_DATA > end) break;
                    if (b.TIPAS != 3 || b.PAB_DATA < r.APR || b.PR_DATA > r.APB) continue;
                    const int32_t from = std::max(b.PR_DATA.value(), ys), to = std::min(b.PAB_DATA.value(), pe - 1);
                    // The same clipped dates, met again through another leave record, add nothing
                    // more to this year.
                    if (from > to || !certificatesCounted.insert({from, to, y}).second) continue;
                    worked = 0;
                    maternity += to - from + 1;
                }
            }
            if (whole) worked = 0;
        }
        if (worked == 0 && maternity == 0) due = st::Decimal(0, 2);
        // Overlapping absences can take off more days than the year part has, hence the floor at
        // 0.
        worked = std::max(worked, 0) + maternity;
        if (!split) {
            // An ordinary year with 28 days due and 73 of 365 days worked gives 5.60. In the carry
            // year only the part above the carried balance is prorated: 33 due, 5 carried and 100
            // of 200 days give 14 + 5 = 19.00.
            const st::Decimal share = carryYear ? due - carried : due;
            const st::Decimal whole = carryYear ? stored : st::Decimal(0, 2);
            due = ((share * st::Decimal(worked)).div(st::Decimal(length), 10) + whole).rounded(2);
        }
        if (advanceYear && y >= advanceYear) due = st::Decimal(0, 2);
        out.push_back({y, due.rounded(2), used.rounded(2)});
    }
    return out;
}

Balances LIKUTIS(const Employee& e, const Company& c, int32_t asOf, const std::array<bool, 4>& works, const Settings& s) {
    Balances b;
    for (int p = 1; p <= 4; ++p) {
        if (!works[size_t(p - 1)]) continue;
        const int32_t hire = hireDate(e.card, p);
        // The second and fourth positions count only while held.
        if (hire == 0 || (p % 2 == 0 && dismissalDate(e.card, p) != 0)) continue;
        b[size_t(p - 1)] = ATOST_SKAIC(e, c, p, hire, asOf, s);
    }
    return b;
}

std::vector<PeriodRow> LAIKOT(const db::ZM01D_Rec& card, int etNr, const Balances& b, int lastYear) {
    std::vector<PeriodRow> out;
    const int p = positionOf(etNr);
    const int32_t hire = hireDate(card, p);
    if (hire == 0) return out;
    const std::vector<YearBalance>& years = b[size_t(p - 1)];
    int n = 0;
    for (int y = yearOf(hire); y <= lastYear; ++y) {
        PeriodRow row;
        row.nr = ++n;
        row.from = anniversary(hire, y);
        row.to = anniversary(hire, y + 1) - 1;
        row.period = dotted(row.from) + QStringLiteral(" - ") + dotted(row.to);
        auto it = std::find_if(years.begin(), years.end(), [y](const YearBalance& x) { return x.year == y; });
        // A year that was not counted keeps 0; one with more days used than due shows a negative
        // balance.
        if (it != years.end()) row.balance = (it->due - it->used).rounded(2);
        out.push_back(row);
    }
    return out;
}

}  // namespace hr::vac::line
