/*
 * Walks one position's working years and sums the days due and used into a ReserveLine. Count
 * settles the opening balance and week once, calendarDays() or workingDays() runs the year loop,
 * and finish() then turns the years passed into completed years and severance months. Leaves that
 * reduce accrual shorten the days a year's entitlement is prorated by. State crosses years:
 * reach() can move the loop's end, and carried_ and split_ keep a vacation across the change of
 * rules from counting twice. The sums only accumulate, so one object serves one count.
 */
#include "hr/vacations/reserve_count.h"

#include "hr/calendar/atost.h"
#include "hr/vacations/count_steps.h"
#include "hr/vacations/entitlement.h"
#include "hr/vacations/seniority.h"
#include "hr/vacations/stored_balance.h"
#include "hr/vacations/vacation_days.h"

#include <algorithm>
#include <set>

namespace hr::vac::reserve {

namespace {

// Q × C / T to `places`; 0 for T = 0.
st::Decimal prorated(const st::Decimal& q, int32_t c, int32_t t, int places) {
    // A span of no days, as when the balance date is the next anniversary itself, gives 0 instead
    // of a division by zero.
    if (t == 0) return st::Decimal(0, places);
    return (q * st::Decimal(c)).div(st::Decimal(t), places);
}

// The count of one position of one employee.
class Count {
public:
    Count(const Employee& e, const Company& c, int position, const CountParams& p)
        : e_(e),
          c_(c),
          p_(p),
          position_(position),
          s_(countStart(e.card, position, p.firstYear)),
          // Every position is counted by the first position's week.
          week_(weekDays(e.card, 1)),
          sw_(c.newRules) {
        const db::ZM01D_Rec& z = e.card;
        line.collective = z.KKL;
        line.unit = z.ST;
        line.department = z.DEPART;
        line.name = z.PVT.str();
        line.tn = z.TN;
        line.position = position;
        line.start = s_.start;
        line.year = yearOf(s_.start);
        // Years between hiring and the first counted year count as passed: hired in 2015 and
        // counted from 2020, the count begins at 5.
        years_ = yearOf(s_.start) - yearOf(s_.hire);
        end_ = p.date;
        last_ = yearOf(p.date);
    }

    // The calendar-day years up to the date (ATOST_SKAIC).
    void calendarDays() {
        if (s_.hire == 0) return;
        for (int y = yearOf(s_.start); y <= last_; ++y) {
            // Both bounds are read anew on each pass, because calendarYear() may raise end_ and
            // last_ through reach().
            if (anniversary(s_.start, y) > end_) break;
            ++years_;
            calendarYear(y, p_.date, false);
        }
    }

    // The years under both rules (ATOST_NAUJ).
    void workingDays() {
        if (s_.hire == 0) return;
        const bool carryFromNew = sw_ != 0 && s_.balanceDate >= sw_;
        for (int y = yearOf(s_.start); y <= last_; ++y) {
            const int32_t d = anniversary(s_.start, y), d1 = anniversary(s_.start, y + 1);
            if (d >= p_.date) break;
            line.year = y;
            // With a change on 2017-07-01 and years starting on 1 March, the year from 2016 ends
            // before it and goes by calendar days, the one from 2017 is split, and the one from
            // 2018 goes by working days.
            if (d1 - 1 < sw_ && !carryFromNew) {
                calendarYear(y, p_.date, true);
            } else if (d > sw_ || d1 - 1 < sw_) {
                workingYear(y, p_.date, false, carryFromNew);
            } else {
                // The year of the change: its calendar part, the balance so
                // far in working days, then the working-day part.
                if (d != sw_ && s_.balanceDate != sw_ && s_.balanceDate != sw_ - 1 && !carryFromNew)
                    calendarYear(y, sw_ - 1, true);
                // Due becomes the net balance so far, so used must restart from the split
                // vacations' working days alone; keeping the old figure would subtract it twice.
                line.due = st::Decimal(carryInWorkingDays(line.due - line.used, week_, 3)).rescaled(2);
                line.used = carried_;
                workingYear(y, p_.date, true, carryFromNew);
            }
        }
    }

    // The years of service completed and the severance months they give.
    void finish(bool byTheOldTable) {
        const int32_t a = anniversary(s_.hire, yearOf(s_.hire) + years_ - 1);
        // Hired on 2015-03-01 and counted to 2024-07-01, calendarDays() has passed 10 years; the
        // tenth began on 2024-03-01, so 9 are complete and the table gives 4 months.
        const int k = p_.date >= a - 1 ? years_ - 1 : years_ - 2;
        line.completedYears = k;
        int months = 0;
        if (k == 1) months = 1;
        else if (k == 2) months = 2;
        else if (k >= 3 && k <= 4) months = 3;
        else if (k >= 5 && k <= 9) months = 4;
        else if (k >= 10 && k <= 19) months = 5;
        else if (k >= 20) months = 6;
        if (!byTheOldTable) months = k > 0 ? 2 : 0;
        line.severanceMonths = months;
    }

    ReserveLine line;

private:
    struct Span {
        int32_t from = 0, length = 0, to = 0, counted = 0, testsFrom = 0;
    };

    bool looked(const db::ATOST_Rec& r) const {
        if (!hr::belongsToPosition(r, position_)) return false;
        const int32_t end = hr::vacationEnd(r);
        if (s_.balanceDate != 0 && r.AD < s_.balanceDate && end < s_.balanceDate) return false;
        return !(p_.ordersUntil != 0 && r.AD > p_.ordersUntil);
    }

    // An annual vacation granted for a later working year carries the count
    // on to that year.
    void reach(const db::ATOST_Rec& r) {
        if (r.LT0 <= end_) return;
        // With a report date of 2024-06-30 and LT0 at 2025-03-01, end_ becomes 2025-03-02 and
        // last_ 2025, so calendarDays() goes on to a year starting on 2025-03-01.
        end_ = r.LT0 + 1;
        const int y = yearOf(r.LT0);
        if (y > yearOf(p_.date) && y > last_) last_ = y;
    }

    bool countsFor(const db::ATOST_Rec& r, int32_t d, int32_t d1, bool balanceYear) const {
        return (d <= r.LT0 && r.LT <= d1) || (!c_.option91 && balanceYear && r.LT0 < d);
    }

    // One year in calendar days up to `until`: the body of ATOST_SKAIC, or
    // with `changing` that of the calendar years of ATOST_NAUJ (vacations
    // cut at `until`, not by the order-date choice, an annual vacation
    // running past the rules' change split at it, pregnancy days given back
    // for any part of the span, the counted part not capped, no rounding
    // to whole days).
    void calendarYear(int y, int32_t until, bool changing) {
        const int32_t d = anniversary(s_.start, y), d1 = anniversary(s_.start, y + 1);
        line.year = y;
        line.percent = st::Decimal(100);
        const bool balanceYear = s_.balanceDate != 0 && d <= s_.balanceDate && s_.balanceDate <= d1;
        st::Decimal q;
        bool fixed = false;
        if (balanceYear) {
            q = ATOST_LIK(e_, c_, position_, 0);
        } else {
            const Entitlement en = ATOST_TRUKME(e_, c_, YearQuery{position_, y, s_.hire, until, e_.card.STAZ_POZ != 0});
            q = en.days;
            fixed = en.fromPieces;
        }
        const int32_t from = balanceYear ? s_.balanceDate : d;
        const int32_t length = d1 - from;
        int32_t to = d1, counted = length;
        // `to` is exclusive when it is the next anniversary and inclusive when it is `until`,
        // hence the + 1 here and the flag `to != d1` given to lostDays. From 2024-03-01 to
        // 2024-08-31 this counts 184 days of 365.
        if (!(until < from || until > d1)) {
            to = until;
            counted = d1 == until + 1 ? length : until - from + 1;
        }
        int given = 0;
        st::Decimal usedCalendar(0, 2), usedWorking(0, 2);
        for (const db::ATOST_Rec& r : e_.vacations) {
            if (!looked(r)) continue;
            int32_t end = hr::vacationEnd(r);
            int32_t splitFrom = 0, splitTo = 0;
            if (!changing) {
                if (!p_.byOrderDate) {
                    if (r.APR > p_.date) continue;
                    end = std::min(end, p_.date);
                }
            } else {
                if (r.APR > until) continue;
                // A vacation reaching the new rules is cut: its days from sw_ go to the split
                // part, those before stay here. One starting on or after the change gets an end
                // before its own start, which the test further down turns into no calendar days.
                // In a five-day week, one begun before the change and ending by the day after it
                // stays whole.
                if (hr::isAnnualType(r.TIPAS) && p_.date >= sw_ && end >= sw_ && !(week_ == 5 && r.APR < sw_ && end <= sw_ + 1)) {
                    splitFrom = std::max(r.APR.value(), sw_);
                    splitTo = std::min(end, p_.date);
                    end = sw_ - 1;
                }
                if (end > until && !(week_ == 5 && end <= sw_ + 1)) end = until;
            }
            if (hr::isAnnualType(r.TIPAS)) {
                reach(r);
                if (!countsFor(r, d, d1, balanceYear)) continue;
                usedWorking += st::Decimal(int(r.PAG));
                // From 1 to 14 July with one holiday in between, 14 - 1 = 13 days are used.
                if (end >= r.APR) usedCalendar += st::Decimal(end - r.APR + 1 - c_.holidays.countIn(r.APR, end));
                if (splitFrom != 0 && splitTo >= splitFrom) {
                    carried_ += st::Decimal(DARB_DIEN(e_.daysOf(r.ID), splitFrom, splitTo, week_, c_));
                    // workingYear() looks the first day up here and skips the vacation, whose
                    // working days are already in carried_.
                    split_.insert(r.APR);
                }
                continue;
            }
            if (r.TIPAS == hr::kUnpaidLeave || !c_.types.reducesAccrual(r.TIPAS)) continue;
            counted -= lostDays(r.APR, end, from, to, to != d1);
            const bool covers = r.APR <= from && end >= to;
            // The days given back are kept apart and added after the loop, so they survive when a
            // leave covering the whole span sets counted to 0.
            if (r.TIPAS == hr::kChildcareLeave && (changing || covers))
                given += NESTUMO_GIMDYNO_BIUL(e_.certificates, r, end, d, to - 1, y, givenBack_);
            if (covers) counted = 0;
        }
        line.used += usedCalendar;
        line.usedWorking += usedWorking;
        // Several leaves can take away more days than the span has, hence the floor at 0 before
        // the days given back are added.
        counted = std::max(counted, 0) + given;
        if (!changing) counted = std::min(counted, length);
        // A year entered only through a vacation granted for it adds used days but earns none.
        if (y > yearOf(until)) q = st::Decimal(0);
        const int places = p_.wholeDays && !changing ? 0 : 2;
        if (fixed) {
            line.due += q.rounded(places);
        } else {
            const st::Decimal sm = (balanceYear ? q - s_.balance : q).rounded(2);
            const st::Decimal sm2 = balanceYear ? s_.balance.rounded(2) : st::Decimal(0, 2);
            // Only the part above the opening balance is prorated. Without a balance, 28 days for
            // 184 of 365 give 14.115, so 14.12, or 14 when whole days are asked for.
            line.due += (prorated(sm, counted, length, 10) + sm2).rounded(places);
        }
    }

    // One year in working days up to `until` (DARB_DN); `changeover` marks
    // the part of the year holding the rules' change.
    void workingYear(int y, int32_t until, bool changeover, bool carryFromNew) {
        const int32_t d = anniversary(s_.start, y), d1 = anniversary(s_.start, y + 1);
        line.year = y;
        line.percent = st::Decimal(100);
        const bool balanceYear = changeover || (s_.balanceDate != 0 && d <= s_.balanceDate && s_.balanceDate <= d1);
        int32_t workFrom = sw_;
        if (s_.balanceDate != 0 && s_.balanceDate >= sw_) {
            workFrom = s_.balanceDate + 1;
            changeover = false;
        }
        st::Decimal q;
        bool fixed = false;
        if (balanceYear) {
            q = !changeover || carryFromNew ? ATOST_LIK2N(e_, c_, position_, until, true) : ATOST_LIK3N(e_, c_, position_);
        } else {
            const Entitlement en = ATOST_TRUKME3N(e_, c_, YearQuery{position_, y, s_.hire, until, e_.card.STAZ_POZ != 0}, true);
            q = en.days;
            fixed = en.fromPieces;
        }
        // In the year of the change the length is the whole year while only the days from workFrom
        // are counted. A year from 2017-03-01, a change on 2017-07-01 and an `until` of 2017-12-31
        // give 184 of 365, so 20 days become 10.08.
        const int32_t from = changeover || !balanceYear ? d : s_.balanceDate;
        const int32_t length = d1 - from;
        int32_t to = d1, counted = 0;
        if (until < from || until > d1) {
            counted = changeover ? d1 - workFrom : length;
        } else {
            to = until;
            counted = d1 == until + 1 && !changeover ? length : until - (changeover ? workFrom : from) + 1;
        }
        const int32_t testsFrom = changeover ? workFrom : from;
        int given = 0;
        st::Decimal used(0, 2);
        for (const db::ATOST_Rec& r : e_.vacations) {
            if (!looked(r) || r.APR > until) continue;
            const int32_t end = std::min(hr::vacationEnd(r), until);
            if (hr::isAnnualType(r.TIPAS)) {
                reach(r);
                // Its days from the change were counted with the calendar years.
                if (r.APR < sw_ && hr::vacationEnd(r) >= sw_) continue;
                if (!countsFor(r, d, d1, balanceYear) || split_.count(r.APR)) continue;
                used += st::Decimal(DARB_DIEN(e_.daysOf(r.ID), r.APR, end, week_, c_));
                continue;
            }
            if (r.TIPAS == hr::kUnpaidLeave || !c_.types.reducesAccrual(r.TIPAS)) continue;
            counted -= lostDays(r.APR, end, testsFrom, to, to != d1);
            if (r.TIPAS == hr::kChildcareLeave) given += NESTUMO_GIMDYNO_BIUL(e_.certificates, r, end, d, to - 1, y, givenBack_);
            if (r.APR <= testsFrom && end >= to) counted = 0;
        }
        line.used += used;
        line.usedWorking += used;
        counted = std::max(counted, 0) + given;
        // A balance year takes its figure as returned, since `until` already went into
        // ATOST_LIK2N; prorating it again would shorten it twice. A year begun after `until` adds
        // nothing.
        if (changeover) line.due += prorated(q, counted, length, 2);
        else if (balanceYear) line.due += q.rounded(2);
        else if (y <= yearOf(until)) line.due += fixed ? q.rounded(2) : prorated(q, counted, length, 2);
    }

    const Employee& e_;
    const Company& c_;
    const CountParams& p_;
    const int position_;
    const CountStart s_;
    const int week_;
    const int32_t sw_;
    int years_ = 0;
    int32_t end_ = 0;
    int last_ = 0;
    GivenBack givenBack_;
    st::Decimal carried_{0, 2};  // A_DD: working days of vacations split at the change
    std::set<int32_t> split_;    // QATOST: their first days
};

}  // namespace

bool newRulesCount(const db::ZM01D_Rec& card, int32_t date, int32_t newRules) {
    return !calendarDaysCard(card) && newRules != 0 && date >= newRules;
}

ReserveLine ATOST_SKAIC(const Employee& e, const Company& c, int position, const CountParams& p) {
    Count k(e, c, position, p);
    k.calendarDays();
    // finish() reads years_, so it must follow the loop. From newRulesStart() on, a flat 2 months
    // for any completed year replaces the table.
    k.finish(p.date < newRulesStart());
    return k.line;
}

ReserveLine ATOST_NAUJ(const Employee& e, const Company& c, int position, const CountParams& p) {
    Count k(e, c, position, p);
    k.workingDays();
    k.finish(true);
    return k.line;
}

ReserveLine countPosition(const Employee& e, const Company& c, int position, const CountParams& p) {
    return newRulesCount(e.card, p.date, c.newRules) ? ATOST_NAUJ(e, c, position, p) : ATOST_SKAIC(e, c, position, p);
}

}  // namespace hr::vac::reserve
