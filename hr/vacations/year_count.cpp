/*
 * Counts the leave due and used by one employee in one position, working year by working year, and
 * appends the lines and day pieces to the caller's Counted. In the new variant calendarYear fills
 * the left halves for years begun before the changeover date sw_, and workingYear fills the right
 * halves from the year holding sw_ on. The calendar pass must come first: it leaves the balance to
 * convert, the days of vacations split at sw_ and the left percentages for the working pass. The
 * old variant uses calendarYear alone.
 */
#include "hr/vacations/year_count.h"

#include "hr/calendar/atost.h"
#include "hr/vacations/entitlement.h"
#include "hr/vacations/report_rows.h"
#include "hr/vacations/seniority.h"
#include "hr/vacations/stored_balance.h"
#include "hr/vacations/vacation_days.h"

#include <algorithm>
#include <set>

namespace hr::vac::reports {

namespace {

// part × 100 / whole to 0.01; 0 for a whole of 0.
st::Decimal percentOf(int32_t part, int32_t whole) {
    if (whole == 0) return st::Decimal(0, 2);
    return st::Decimal(int64_t(part) * 100).div(st::Decimal(whole), 2);
}

// days × part / whole (0 for a whole of 0) plus `plus`, a carried balance
// that is not pro-rated; the sum to whole days when `wholeDays`, else to
// 0.01.
st::Decimal share(const st::Decimal& days, int32_t part, int32_t whole, bool wholeDays, const st::Decimal& plus = {}) {
    // Ten decimals are kept until the sum, so it is rounded once: 28 days, 183 of 366, plus 3 give
    // 14 + 3 = 17.00. Whole days keep two decimals too: 28 × 100 / 365 ends as 8.00.
    const st::Decimal prorated = whole == 0 ? st::Decimal(0, 2) : (days * st::Decimal(part)).div(st::Decimal(whole), 10);
    return (prorated + plus).rounded(wholeDays ? 0 : 2).rescaled(2);
}

// Good for a single run(), as the results the passes leave in its fields are not reset. It holds
// references to its arguments, which must outlive it.
class YearCount {
public:
    YearCount(const Employee& e, const Company& c, int position, const CountParams& p, Variant v, Counted& out)
        : e_(e),
          c_(c),
          p_(p),
          v_(v),
          out_(out),
          position_(position),
          s_(countStart(e.card, position, p.firstYear)),
          week_(weekDays(e.card, position) == 6 ? 6 : 5),
          sw_(c.newRules) {}

    void run() {
        if (s_.hire == 0) return;
        lastDate_ = p_.date;
        firstYear_ = yearOf(s_.start);
        lastYear_ = yearOf(p_.date);
        // Has to come before the lines are made: it can move lastYear_, and lineOf finds a line by
        // its year.
        if (p_.byOrderDate) orderDateRule();
        if (v_ == Variant::Old) {
            oldLines();
            return;
        }
        first_ = out_.lines.size();
        for (int y = firstYear_; y <= lastYear_; ++y) {
            DetailLine l = blankLine();
            l.left.hire = s_.hire;
            l.left.year = y;
            out_.lines.push_back(l);
        }
        // A balance dated on or after the changeover is already under the new rules, so the
        // calendar pass is left out and the left halves get no day counts.
        const bool carryFromNew = sw_ != 0 && s_.balanceDate >= sw_;
        if (!carryFromNew) {
            for (int y = firstYear_; y <= lastYear_; ++y) {
                const int32_t a = anniversary(s_.start, y);
                if (lastDate_ < a || (sw_ != 0 && a >= sw_)) break;
                calendarYear(y, lineOf(y).left);
            }
        }
        if (sw_ != 0 && p_.date >= sw_) {
            for (int y = firstYear_; y <= lastYear_; ++y) {
                const int32_t a = anniversary(s_.start, y);
                if (lastDate_ < a) break;
                if (sw_ < anniversary(s_.start, y + 1)) workingYear(y, lineOf(y), carryFromNew);
            }
        }
        // Lines were made by year number alone. With a start of 1 September and a date of 1 March,
        // the last year's anniversary is not reached, neither pass fills its line, and it is
        // dropped. The size check protects the lines of earlier counts.
        if (out_.lines.size() > first_ && out_.lines.back().left.period.isEmpty()) out_.lines.pop_back();
    }

private:
    DetailLine blankLine() const {
        DetailLine l;
        const db::ZM01D_Rec& z = e_.card;
        l.collective = z.KKL;
        l.unit = z.ST;
        l.department = z.DEPART;
        l.name = z.PVT.str();
        l.tn = z.TN;
        return l;
    }
    DetailLine& lineOf(int y) { return out_.lines[size_t(y - firstYear_) + first_]; }

    // A vacation granted ahead for a later working year carries the count
    // on to that year (use counted by the order date).
    void orderDateRule() {
        // At a date of 10 May 2023, a vacation for the working year from 1 September 2023 sets
        // firstAdvance_ to 2023 and lastDate_ to the end of that working year. From firstAdvance_
        // on, a pro-rated year shows its use, with due and percent 0.
        for (const db::ATOST_Rec& r : e_.vacations) {
            if (!looked(r)) continue;
            if (yearOf(r.LT0) <= lastYear_ && r.LT0 <= p_.date) continue;
            lastYear_ = yearOf(r.LT0);
            if (firstAdvance_ == 0) firstAdvance_ = lastYear_;
            lastDate_ = r.LT;
        }
    }

    // The old report's lines: a line a year for the first and third
    // positions, the right halves of those lines for the second and fourth.
    void oldLines() {
        // The right half starts at the first line whose left year ends on or after this position's
        // start and goes down a line a year, so the first position must be counted before the
        // second. When the lines run out, new ones are added whose left half has only the year.
        const bool right = position_ == 2 || position_ == 4;
        size_t at = out_.lines.size();
        if (right) {
            for (size_t i = 0; i < out_.lines.size(); ++i)
                if (out_.lines[i].left.to >= s_.start) {
                    at = i;
                    break;
                }
        }
        first_ = 0;
        for (int y = firstYear_; y <= lastYear_; ++y) {
            if (lastDate_ < anniversary(s_.start, y)) break;
            if (!right || at >= out_.lines.size()) {
                DetailLine l = blankLine();
                l.left.year = y;
                out_.lines.push_back(l);
                at = out_.lines.size() - 1;
            }
            DetailLine& l = out_.lines[at++];
            Half& h = right ? l.right : l.left;
            h.hire = s_.hire;
            h.year = y;
            calendarYear(y, h);
            if (!right) l.right.period.clear();
        }
    }

    bool looked(const db::ATOST_Rec& r) const {
        if (!hr::belongsToPosition(r, position_)) return false;
        if (s_.balanceDate != 0 && r.AD < s_.balanceDate && hr::vacationEnd(r) < s_.balanceDate) return false;
        return !(p_.ordersUntil != 0 && r.AD > p_.ordersUntil);
    }

    bool belongs(const db::ATOST_Rec& r, int32_t a, int32_t n, bool carryYear) const {
        // LT may equal n, the first day of the next year. With option91 off, a carry year also
        // takes the vacations granted for years before it.
        return (r.LT0 >= a && r.LT <= n) || (!c_.option91 && carryYear && r.LT0 < a);
    }

    // LIK_PROC: the share of a carry year up to the date.
    st::Decimal carryShare(int32_t a, int32_t n) const {
        // Both end days count: a = 1000, n = 1365 and a date of 1072 give 73 / 365 = 20.00.
        if (p_.date < a || p_.date >= n) return st::Decimal(100, 0).rescaled(2);
        return percentOf(p_.date - a + 1, n - a);
    }

    void addPieces(const Entitlement& en, int y) {
        for (const Piece& pc : en.pieces) {
            DayPiece d;
            d.tn = e_.card.TN;
            d.year = y;
            d.position = position_;
            d.line = pc.line;
            d.from = pc.from;
            d.to = pc.to;
            d.days = pc.days.rounded(2);
            d.period = pc.period;
            d.workingDays = pc.newRules;
            out_.pieces.push_back(d);
        }
    }

    // The reference holds only until the next piece is added; for later changes workingYear keeps
    // the piece's index.
    DayPiece& changeoverPiece(int y, int line, int32_t from, int32_t to, const QString& period, st::Decimal days, bool working) {
        DayPiece d;
        d.tn = e_.card.TN;
        d.year = y;
        d.position = 0;
        d.line = line;
        d.from = from;
        d.to = to;
        d.period = period;
        d.days = days.rounded(2);
        d.workingDays = working;
        out_.pieces.push_back(d);
        return out_.pieces.back();
    }

    // One working year in calendar days (KALEND_DIEN; the old report's year).
    void calendarYear(int y, Half& h) {
        const bool fresh = v_ == Variant::New;
        int32_t limit = p_.date;
        bool cutAtChange = false;
        if (fresh && sw_ != 0 && p_.date >= sw_) {
            limit = sw_ - 1;
            cutAtChange = true;
        }
        const int32_t a = anniversary(s_.start, y), n = anniversary(s_.start, y + 1);
        const bool carryYear = s_.balanceDate != 0 && a <= s_.balanceDate && s_.balanceDate < n;
        h.percent = st::Decimal(100, 0).rescaled(2);
        st::Decimal due;
        bool split = false;
        if (carryYear) {
            due = fresh ? ATOST_LIK2N(e_, c_, position_, limit, false) : ATOST_LIK(e_, c_, position_, p_.date);
            h.percent = carryShare(a, n);
        } else {
            const YearQuery q{position_, y, s_.hire, fresh ? limit : p_.date, e_.card.STAZ_POZ != 0};
            const Entitlement en = fresh ? ATOST_TRUKME3N(e_, c_, q, false) : ATOST_TRUKME(e_, c_, q);
            due = en.days;
            split = en.fromPieces;
            addPieces(en, y);
        }
        const int32_t c = carryYear ? s_.balanceDate : a;
        const int32_t d = n - c;
        // k is the days that earn leave, lowered by absences below, and d the whole span: c =
        // 1000, n = 1365 and limit = 1099 give k = 100. end is then the last day counted, but when
        // the limit lies outside the year it is n, the day after the last; lostDays is told which
        // by end != n.
        int32_t k = d, end = n;
        if (!(limit < c || limit >= n)) {
            k = n == limit + 1 ? d : limit - c + 1;
            end = limit;
        }
        const int32_t f = c;
        const int32_t kBefore = k;
        // Kept apart from k, so that a fully covered span or the clamp to 0 does not lose the days
        // given back.
        int maternity = 0;
        bool unpaid = false;
        int used = 0;
        for (const db::ATOST_Rec& r : e_.vacations) {
            if (!looked(r)) continue;
            if (!p_.byOrderDate && r.APR > p_.date) continue;
            int32_t v = hr::vacationEnd(r);
            int32_t partFrom = 0, partTo = 0;
            if (!fresh) {
                if (!p_.byOrderDate && v > p_.date) v = p_.date;
                if (v < r.APR) continue;
            } else {
                // The part from the change on is counted in working days.
                if (hr::isAnnualType(r.TIPAS) && sw_ != 0 && v >= sw_ && p_.date >= sw_ &&
                    (week_ == 6 || v > sw_ + 1 || r.APR >= sw_)) {
                    // In a five-day week a vacation begun before sw_ and ended by sw_ + 1 is not
                    // split. With sw_ = 5000 and a start at 4990, an end at 5001 counts 12
                    // calendar days, less holidays; an end at 5002 counts 10, up to 4999, and
                    // passes 5000 to 5002 on as working days.
                    partFrom = std::max(r.APR.value(), sw_);
                    partTo = v > p_.date && !p_.byOrderDate ? p_.date : v;
                    v = sw_ - 1;
                }
                if ((!p_.byOrderDate || cutAtChange) && v > limit && !(week_ == 5 && v <= sw_ + 1)) v = limit;
                if (sw_ != 0 && r.LT0 <= sw_ && sw_ <= r.LT && r.APR >= sw_) continue;
            }
            if (hr::isAnnualType(r.TIPAS)) {
                if (!belongs(r, a, n, carryYear)) continue;
                // A vacation begun after the changeover but granted for an earlier year has v
                // before its first day here: it adds no calendar days and goes over whole through
                // carried_.
                if (v >= r.APR) used += v - r.APR + 1 - c_.holidays.countIn(r.APR, v);
                if (partFrom != 0 && partTo >= partFrom) {
                    carried_ += st::Decimal(DARB_DIEN(e_.daysOf(r.ID), partFrom, partTo, week_, c_));
                    split_.insert(r.APR);
                }
                continue;
            }
            if (r.TIPAS == hr::kUnpaidLeave) {
                if (r.LT0 >= a && r.LT <= n) unpaid = true;
                continue;
            }
            if (!c_.types.reducesAccrual(r.TIPAS)) continue;
            k -= lostDays(r.APR, v, f, end, end != n);
            const bool covers = r.APR <= f && v >= end;
            if (r.TIPAS == hr::kChildcareLeave) {
                if (fresh) {
                    maternity += NESTUMO_GIMDYNO_BIUL(e_.certificates, r, v, a, end - 1, y, given_);
                } else if (covers) {
                    k = 0;
                    maternity += NESTUMO_GIMDYNO_BIUL(e_.certificates, r, v, a, end - 1, y, given_);
                }
            }
            if (covers) k = 0;
        }
        h.used = st::Decimal(used).rescaled(2);
        if (k == 0 && maternity == 0) {
            due = st::Decimal(0, 2);
            if (fresh) h.percent = st::Decimal(0, 2);
        }
        k = std::max(k, 0) + maternity;
        const bool advance = firstAdvance_ != 0 && y >= firstAdvance_;
        if (fresh) {
            if (carryYear) {
                // Only what came on top of the balance is pro-rated: due 25 with balance 5, k =
                // 100 and d = 200 gives 20 × 100 / 200 + 5 = 15. After a full absence the balance
                // of 5 is still left.
                if (k != kBefore) due = share(due - s_.balance, k, d, false) + s_.balance;
            } else if (split) {
                if (k != d) h.percent = percentOf(k, d);
            } else {
                due = share(due, k, d, p_.wholeDays);
                h.percent = percentOf(k, d);
                if (advance) due = h.percent = st::Decimal(0, 2);
            }
        } else if (split) {
            if (!carryYear && k != d) h.percent = percentOf(k, d);
        } else {
            const st::Decimal part = carryYear ? s_.balance : st::Decimal(0, 2);
            due = share(due - part, k, d, p_.wholeDays, part);
            if (!carryYear) h.percent = percentOf(k, d);
            if (advance) due = h.percent = st::Decimal(0, 2);
        }
        h.due = due.rounded(2);
        h.period = yearPeriod(a, n - 1, unpaid);
        h.from = a;
        h.to = n - 1;
        if (fresh) {
            if (sw_ != 0 && a > sw_) h.due = h.used = h.percent = st::Decimal(0, 2);
            if (sw_ != 0 && a <= sw_ && sw_ <= n - 1) changeYearBalance_ = h.due - h.used;
            // The rests of all calendar years add up here; workingYear converts the sum in the
            // changeover year.
            calendarBalance_ += h.due - h.used;
        }
    }

    // One working year in working days (DARB_DIENOS): the right half of the
    // new report's line.
    void workingYear(int y, DetailLine& l, bool carryFromNew) {
        Half& h = l.right;
        const int32_t a = anniversary(s_.start, y), n = anniversary(s_.start, y + 1);
        const bool changeover = a <= sw_ && sw_ < n;
        const bool carryYear = (s_.balanceDate != 0 && a <= s_.balanceDate && s_.balanceDate < n) || changeover;
        // A balance dated on the changeover day covers that day, so counting starts on the next.
        const int32_t bound = s_.balanceDate == sw_ ? sw_ + 1 : sw_;
        h.percent = st::Decimal(100, 0).rescaled(2);
        st::Decimal due, newPart(0, 2), converted(0, 2);
        bool split = false, detailed = false;
        size_t partLine = 0;
        if (carryYear && (!changeover || carryFromNew)) {
            due = ATOST_LIK2N(e_, c_, position_, p_.date, true);
        } else if (changeover) {
            // DETALIZ: the calendar balance, in whole working days, and the
            // new-rules part of the year.
            if (!changeYearBalance_.isZero())
                changeoverPiece(y, 1, a, sw_ - 1, dashedDate(a) + QStringLiteral(" / ") + dashedDate(sw_ - 1), st::Decimal(0),
                                false);
            converted = st::Decimal(carryInWorkingDays(calendarBalance_, week_, 2)).rescaled(2);
            due = converted;
            changeoverPiece(y, 3, a, sw_ - 1, QStringLiteral("Likutis (kal. -> d.)"), converted, true);
            newPart = ATOST_LIK3N(e_, c_, position_).rounded(2);
            const int32_t end = p_.date < n ? p_.date : n - 1;
            changeoverPiece(y, 5, bound, end, dashedDate(bound) + QStringLiteral(" / ") + dashedDate(end), newPart, true)
                .newRulesPart = true;
            partLine = out_.pieces.size() - 1;
            detailed = true;
        } else {
            const Entitlement en = ATOST_TRUKME3N(e_, c_, YearQuery{position_, y, s_.hire, p_.date, e_.card.STAZ_POZ != 0}, true);
            due = en.days;
            split = en.fromPieces;
            addPieces(en, y);
        }
        if (carryYear) {
            if (changeover) {
                // sw_ = 5000, n = 5200 and a date of 5049 give 50 / 200 = 25.00. For a date
                // outside the year it is what the left half's percent leaves of 100.
                h.percent = p_.date >= a && p_.date < n ? percentOf(p_.date - sw_ + 1, n - sw_)
                                                        : st::Decimal(100, 0).rescaled(2) - l.left.percent;
            } else {
                h.percent = carryShare(a, n);
            }
        }
        const int32_t c = !carryYear || changeover ? a : s_.balanceDate;
        const int32_t d = n - c;
        int32_t k = 0, end = n;
        if (p_.date < c || p_.date >= n) {
            // In the changeover year k counts from bound while d stays the whole year, which
            // scales newPart down: a = 4900, n = 5265 and bound = 5000 give 265 / 365, so 20 days
            // become 14.52.
            k = changeover ? n - bound : d;
        } else {
            k = changeover ? p_.date - bound + 1 : n == p_.date + 1 ? d : p_.date - c + 1;
            end = p_.date;
        }
        const int32_t f = changeover ? bound : c;
        int maternity = 0;
        bool unpaid = false;
        st::Decimal used(0, 2);
        for (const db::ATOST_Rec& r : e_.vacations) {
            if (!looked(r)) continue;
            if (!p_.byOrderDate && r.APR > p_.date) continue;
            int32_t v = hr::vacationEnd(r);
            if (!p_.byOrderDate && v > p_.date) v = p_.date;
            if (hr::isAnnualType(r.TIPAS)) {
                // A vacation across bound is not counted here; if the calendar pass split it, its
                // later days come in through carried_.
                if (r.APR < bound && hr::vacationEnd(r) >= bound) continue;
                if (!belongs(r, a, n, carryYear) || split_.count(r.APR)) continue;
                if (v >= r.APR) used += st::Decimal(DARB_DIEN(e_.daysOf(r.ID), r.APR, v, week_, c_));
                continue;
            }
            if (r.TIPAS == hr::kUnpaidLeave) {
                if (r.LT0 >= a && r.LT <= n) unpaid = true;
                continue;
            }
            if (!c_.types.reducesAccrual(r.TIPAS)) continue;
            k -= lostDays(r.APR, v, f, end, end != n);
            if (r.TIPAS == hr::kChildcareLeave) maternity += NESTUMO_GIMDYNO_BIUL(e_.certificates, r, v, a, end - 1, y, given_);
            if (r.APR <= f && v >= end) k = 0;
        }
        if (k == 0 && maternity == 0) due = st::Decimal(0, 2);
        k = std::max(k, 0) + maternity;
        if (changeover && detailed) {
            const st::Decimal add = share(newPart, k, d, false);
            due = due + add;
            // When no day earned leave, due was set to 0 above and lost the converted balance;
            // this puts it back.
            if (due.isZero()) due += converted;
            out_.pieces[partLine].days = add;
        } else if (carryYear) {
        } else if (split) {
            if (k != d) h.percent = percentOf(k, d);
        } else {
            due = share(due, k, d, p_.wholeDays);
            h.percent = percentOf(k, d);
            if (firstAdvance_ != 0 && y >= firstAdvance_) due = h.percent = st::Decimal(0, 2);
        }
        if (detailed) out_.pieces[partLine].share = h.percent;
        // Also set for years the calendar pass did not reach, which keeps run() from dropping the
        // last line.
        l.left.period = yearPeriod(a, n - 1, unpaid);
        l.left.from = a;
        l.left.to = n - 1;
        h.period.clear();
        // The first working year counted takes all the split-off days; the reset keeps later years
        // from adding them again.
        if (!carried_.isZero()) {
            used += carried_;
            carried_ = st::Decimal(0, 2);
        }
        h.due = due.rounded(2);
        h.used = used;
    }

    const Employee& e_;
    const Company& c_;
    const CountParams& p_;
    const Variant v_;
    Counted& out_;
    const int position_;
    const CountStart s_;
    const int week_;
    const int32_t sw_;
    size_t first_ = 0;
    int32_t lastDate_ = 0;
    int firstYear_ = 0, lastYear_ = 0, firstAdvance_ = 0;
    GivenBack given_;
    st::Decimal calendarBalance_{0, 2};    // KAL_SM
    st::Decimal changeYearBalance_{0, 2};  // KAL_LIK
    st::Decimal carried_{0, 2};            // A_DD
    // First days of the vacations whose later part is already in carried_, so that workingYear
    // does not count them twice.
    std::set<int32_t> split_;              // QATOST
};

}  // namespace

void ATOST_SKAIC(const Employee& e, const Company& c, int position, const CountParams& p, Variant v, Counted& out) {
    YearCount(e, c, position, p, v, out).run();
}

// The first position whose ATDAT field is 0; with the first three all set it is 4, without a look
// at the fourth.
int currentPosition(const db::ZM01D_Rec& card) {
    if (card.ATDAT == 0) return 1;
    if (card.ATDAT2 == 0) return 2;
    return card.ATDAT3 == 0 ? 3 : 4;
}

}  // namespace hr::vac::reports
