#include "hr/vacations/entitlement.h"

#include "hr/vacations/seniority.h"

#include <algorithm>

namespace hr::vac {

namespace {

// The four computations share their steps; these are the points where they
// differ.
enum class Variant { Calendar, WithoutSeniority, Stored, Entry };

// Places a quotient keeps: two where the pieces are rounded, ten for the
// stored-balance variant, which is not rounded until its caller stores it.
constexpr int kRealPlaces = 10;

struct Segment {
    int32_t from = 0, to = 0;
    st::Decimal days;
};

// The position number the rows are read for: outside 1 to 4 it is the first.
int rowPosition(int position) { return position < 1 || position > 4 ? 1 : position; }

bool changeBelongs(const db::PRATOST_Rec& r, int position) {
    const int p = rowPosition(position);
    return p == 1 ? (r.ETAT_NR == 0 || r.ETAT_NR == 1) : int(r.ETAT_NR) == p;
}

bool vacationBelongs(const db::ATOST_Rec& r, int position) { return r.ET_NR == 9 || int(r.ET_NR) == rowPosition(position) - 1; }

int32_t realEnd(const db::ATOST_Rec& r) { return r.ND != 0 ? r.ND.value() : r.APB.value(); }

QString isoDate(int32_t d) { return d ? st::dateOfDay(d).toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

struct Interval {
    int32_t from, to;
};

// [from, to] less the intervals of `minus` (sorted or not).
void subtractInto(Interval span, std::vector<Interval> minus, std::vector<Interval>& out) {
    std::sort(minus.begin(), minus.end(), [](const Interval& a, const Interval& b) { return a.from < b.from; });
    int32_t at = span.from;
    for (const Interval& m : minus) {
        if (m.to < at || m.from > span.to) continue;
        if (m.from > at) out.push_back({at, std::min(span.to, m.from - 1)});
        at = std::max(at, m.to + 1);
        if (at > span.to) return;
    }
    if (at <= span.to) out.push_back({at, span.to});
}

Entitlement compute(const Employee& e, const Company& c, const YearQuery& q, Variant v, bool newRules, int32_t limit) {
    const db::ZM01D_Rec& card = e.card;
    const bool workingDays = (v == Variant::Stored || v == Variant::Entry) && newRules;
    const int week = weekDays(card, q.position);
    const int32_t likDat = balanceDate(card, q.position);
    const int places = v == Variant::Stored ? kRealPlaces : 2;

    // Step 1: the yearly number to start from.
    st::Decimal atDn = workingDays ? st::Decimal(week == 6 ? 24 : 20) : st::Decimal(28);
    const int own = yearlyOverride(card, q.position);
    if (own != 0 && (!workingDays || likDat >= c.newRules)) atDn = st::Decimal(own);

    // Step 2: the working year and the counted part of it.
    int32_t prd = anniversary(q.hire, q.year);
    const int32_t pbg0 = anniversary(q.hire, q.year + 1) - 1;
    int32_t pbg = pbg0;
    if (q.cut != 0 && prd <= q.cut && q.cut <= pbg0) {
        // Under the new rules the stored balance counts the rest of the year
        // from the cut; everywhere else the cut ends the counted part.
        if (v == Variant::Stored && newRules) prd = q.cut;
        else pbg = q.cut;
    }

    // The yearly days a change row gives.
    const bool calendarCard = v == Variant::Stored && calendarDaysCard(card);
    auto rowDays = [&](const db::PRATOST_Rec& r) -> st::Decimal {
        if (v == Variant::Calendar || v == Variant::WithoutSeniority || !newRules || calendarCard)
            return st::Decimal(int(r.DNSK));
        if (r.METAI < c.newRules) return (st::Decimal(int(r.DNSK)) * st::Decimal(week)).div(st::Decimal(7), places);
        return st::Decimal(int(r.DD));
    };

    // Step 3: the changes before the year set the number; those inside it
    // open segments.
    std::vector<Segment> segs;
    for (const db::PRATOST_Rec& r : e.changes) {
        if (!changeBelongs(r, q.position)) continue;
        const int32_t m = r.METAI;
        const bool setsStart = v == Variant::Stored ? m <= prd : m < prd;
        if (setsStart) {
            atDn = rowDays(r);
            continue;
        }
        if (m > pbg) break;
        const st::Decimal days = st::Decimal::fromInt(rowDays(r).toInt());
        if (segs.empty()) {
            if (m != prd) segs.push_back({prd, m - 1, st::Decimal::fromInt(atDn.toInt())});
        } else {
            segs.back().to = m - 1;
        }
        segs.push_back({m, 0, days});
    }

    Entitlement out;
    const bool seniority = v != Variant::WithoutSeniority && !q.noSeniority;
    const bool writesPieces = v == Variant::Calendar || v == Variant::Entry;
    if (segs.empty()) {
        // Step 5: the whole yearly number; a cut does not shorten it.
        if (seniority) atDn += st::Decimal(STAZAS(e, q.year, q.hire, q.cut, q.position));
        out.days = atDn;
        return out;
    }

    // Step 6: the pieces of the segments.
    segs.back().to = pbg;
    const int32_t length = pbg0 - prd + 1;
    st::Decimal sum(0);
    for (size_t i = 0; i < segs.size(); ++i) {
        Segment s = segs[i];
        if (v == Variant::Stored && limit != 0 && s.to > limit) s.to = limit;
        if (likDat != 0 && s.to < likDat) continue;
        const int counted = countedDays(e, c, q.position, s.from, s.to);
        if (counted == 0) continue;
        Piece p;
        p.line = int(i) + 1;
        p.from = s.from;
        p.to = s.to;
        p.days = (s.days * st::Decimal(counted)).div(st::Decimal(length), places);
        if (v == Variant::Entry) {
            p.period = isoDate(s.from) + QStringLiteral(" / ") + isoDate(s.to);
            p.newRules = newRules;
        }
        sum += p.days;
        out.fromPieces = true;
        if (writesPieces) out.pieces.push_back(p);
    }
    if (out.fromPieces) atDn = sum;

    if (seniority) {
        const int s = STAZAS(e, q.year, q.hire, q.cut, q.position);
        if (s > 0) {
            int32_t to = pbg, from = prd;
            if (v == Variant::Stored) {
                if (limit != 0 && limit < to) to = limit;
                if (likDat > from) from = likDat;
            }
            Piece p;
            p.line = int(segs.size()) + 1;
            p.from = pbg + 1;
            p.to = 0;
            p.days = to == pbg0 ? st::Decimal(s) : (st::Decimal(s) * st::Decimal(to - from + 1)).div(st::Decimal(length), places);
            if (v == Variant::Entry) {
                p.period = QStringLiteral("Už stažą");
                p.newRules = newRules;
            }
            atDn += p.days;
            if (writesPieces) out.pieces.push_back(p);
        }
    }
    out.days = atDn;
    return out;
}

}  // namespace

int32_t anniversary(int32_t hire, int year) {
    int y = 0, m = 0, d = 0;
    st::dateOfDay(hire).getDate(&y, &m, &d);  // one conversion of the day number, not one a part
    return anniversary(m, d, year);
}

int32_t anniversary(int month, int day, int year) {
    if (month == 0) return st::dayNumber(year, 1, 1);  // no date: the year's first day
    return st::dayNumber(year, month, 1) + day - 1;
}

int countedDays(const Employee& e, const Company& c, int position, int32_t from, int32_t to) {
    return countedDays(e.vacations, e.certificates, c.types, position, from, to);
}

int countedDays(const std::vector<db::ATOST_Rec>& vacations, const std::vector<db::BIULDAT_Rec>& certificates,
                const TypeClasses& types, int position, int32_t from, int32_t to) {
    if (to < from) return 0;
    std::vector<Interval> off;
    for (const db::ATOST_Rec& r : vacations) {
        if (!vacationBelongs(r, position) || !types.reducesAccrual(r.TIPAS)) continue;
        const Interval span{std::max(from, r.APR.value()), std::min(to, realEnd(r))};
        if (r.APR == 0 || span.from > span.to) continue;
        if (r.TIPAS != 3) {
            off.push_back(span);
            continue;
        }
        // Child care: the days a pregnancy-and-childbirth certificate covers
        // count as worked.
        std::vector<Interval> certs;
        for (const db::BIULDAT_Rec& b : certificates)
            if (b.TIPAS == 3 && b.PR_DATA <= span.to && b.PAB_DATA >= span.from)
                certs.push_back({b.PR_DATA.value(), b.PAB_DATA.value()});
        subtractInto(span, std::move(certs), off);
    }
    std::sort(off.begin(), off.end(), [](const Interval& a, const Interval& b) { return a.from < b.from; });
    int notWorked = 0;
    int32_t reached = from - 1;  // the last day already counted
    for (const Interval& i : off) {
        const int32_t start = std::max(i.from, reached + 1);
        if (i.to >= start) {
            notWorked += i.to - start + 1;
            reached = i.to;
        }
    }
    return std::max(0, int(to - from + 1) - notWorked);
}

Entitlement ATOST_TRUKME(const Employee& e, const Company& c, const YearQuery& q) {
    return compute(e, c, q, Variant::Calendar, false, 0);
}

Entitlement ATOST_TRUKME2(const Employee& e, const Company& c, const YearQuery& q) {
    return compute(e, c, q, Variant::WithoutSeniority, false, 0);
}

Entitlement ATOST_TRUKME2N(const Employee& e, const Company& c, const YearQuery& q, bool newRules, int32_t limit) {
    return compute(e, c, q, Variant::Stored, newRules, limit);
}

Entitlement ATOST_TRUKME3N(const Employee& e, const Company& c, const YearQuery& q, bool newRules) {
    return compute(e, c, q, Variant::Entry, newRules, 0);
}

}  // namespace hr::vac
