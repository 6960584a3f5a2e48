#include "hr/vacations/balance_list.h"

#include "hr/vacations/entitlement.h"
#include "hr/vacations/seniority.h"
#include "hr/vacations/stored_balance.h"
#include "hr/vacations/vacation_days.h"

#include <algorithm>

namespace hr::vac {

namespace {

int yearOf(int32_t d) { return st::dateOfDay(d).year(); }

QString dashed(int32_t d) { return d ? st::dateOfDay(d).toString(QStringLiteral("yyyy-MM-dd")) : QString(); }
QString dotted(int32_t d) { return d ? st::dateOfDay(d).toString(QStringLiteral("yyyy.MM.dd")) : QString(); }

bool belongs(const db::ATOST_Rec& r, int position) { return r.ET_NR == 9 || int(r.ET_NR) == position - 1; }

// The position's figures the computation starts from.
struct Slot {
    int position = 1;
    int32_t hire = 0;
    int week = 5;
    int32_t storedDate = 0;
    st::Decimal stored;
};

Slot slotOf(const Employee& e, int position) {
    Slot s;
    s.position = position;
    s.hire = hireDate(e.card, position);
    s.week = weekDays(e.card, position) == 6 ? 6 : 5;
    s.storedDate = balanceDate(e.card, position);
    s.stored = storedBalance(e.card, position);
    if (s.storedDate < s.hire) {
        s.storedDate = 0;
        s.stored = st::Decimal(0);
    }
    return s;
}

// The first working year counted: the one holding the stored balance date,
// else the hire year or the company's first year when that is later.
int firstYear(const Slot& s, const Company& c) {
    if (s.storedDate) {
        int y = yearOf(s.storedDate);
        if (anniversary(s.hire, y) > s.storedDate) --y;
        return y;
    }
    const int y = yearOf(s.hire);
    return c.firstYear && y < c.firstYear ? c.firstYear : y;
}

st::Decimal share(const st::Decimal& days, int part, int whole) {
    if (whole <= 0) return st::Decimal(0, 2);
    return (days * st::Decimal(part)).div(st::Decimal(whole), 2);
}

// Whether a vacation is looked at for the year at all: not one ordered and
// ended before the stored balance, not one ordered or begun after the
// limit.
bool lookedAt(const db::ATOST_Rec& r, const Slot& s, int32_t limit) {
    const int32_t end = vacationEnd(r);
    if (s.storedDate && r.AD < s.storedDate && end < s.storedDate) return false;
    if (limit && r.AD > limit) return false;
    return r.APR <= limit;
}

// Whether an annual or additional vacation counts as used in the year
// [S, E): granted for it, or, in the stored-balance year (unless option
// 91), granted for an earlier year.
bool usedIn(const db::ATOST_Rec& r, int32_t S, int32_t E, bool storedYear, const Company& c) {
    if (r.LT0 >= S && r.LT <= E) return true;
    return storedYear && !c.option91 && r.LT < S;
}

bool grantedFor(const db::ATOST_Rec& r, int32_t S, int32_t E) { return r.LT0 >= S && r.LT <= E; }

// One year in calendar days up to `limit`: the part counted, the days used
// and the days due (dueOf gives the engine's figure and whether it came
// from pieces).  `split` is the new-rules date when annual vacations
// reaching past the day before it are to be counted only up to it, their
// later working days added to *carried; 0 otherwise.
template <typename DueOf>
YearFigures calendarYear(const Employee& e, const Company& c, const Slot& s, int y, int32_t limit, DueOf dueOf, int32_t split,
                         int* carried) {
    YearFigures f;
    f.year = y;
    const int32_t S = anniversary(s.hire, y), E = anniversary(s.hire, y + 1);
    f.from = S;
    f.to = E - 1;
    const bool storedYear = s.storedDate && s.storedDate >= S && s.storedDate < E;
    const int32_t partFrom = storedYear ? s.storedDate : S;
    const int32_t partTo = limit >= partFrom && limit < E ? limit : E - 1;
    const int yearLength = E - partFrom;

    bool fromPieces = false;
    st::Decimal due = dueOf(storedYear, y, &fromPieces);
    bool unpaid = false;
    std::vector<db::ATOST_Rec> others;
    st::Decimal used(0, 2);
    for (const db::ATOST_Rec& r : e.vacations) {
        if (!belongs(r, s.position) || !lookedAt(r, s, limit)) continue;
        const int32_t end = std::min(vacationEnd(r), limit);
        if (r.TIPAS == 0 || r.TIPAS == 1) {
            if (!usedIn(r, S, E, storedYear, c)) continue;
            int32_t calendarEnd = end;
            if (split && end >= split && r.APR < split) {
                // A five-day-week vacation that only reaches into the weekend
                // of the new-rules date is not split.
                const bool weekendOnly = s.week == 5 && vacationEnd(r) <= split + 1;
                if (!weekendOnly) {
                    calendarEnd = split - 1;
                    if (carried) *carried += DARB_DIEN(e.daysOf(r.ID), split, end, s.week, c);
                }
            }
            if (calendarEnd >= r.APR) {
                used += st::Decimal(calendarEnd - r.APR.value() + 1 - c.holidays.countIn(r.APR, calendarEnd));
            }
            continue;
        }
        if (r.TIPAS == 5 && grantedFor(r, S, E)) unpaid = true;
        others.push_back(r);
    }
    const int counted = partTo >= partFrom ? countedDays(others, e.certificates, c.types, s.position, partFrom, partTo) : 0;
    if (counted == 0) due = st::Decimal(0, 2);
    else if (!fromPieces) {
        due = storedYear ? share(due - s.stored, counted, yearLength) + s.stored : share(due, counted, yearLength);
    }
    f.due = due;
    f.used = used;
    f.inCalendarDays = true;
    f.calendarDue = due;
    f.calendarUsed = used;
    f.period = dashed(S) + QStringLiteral("    /    ") + dashed(E - 1);
    if (unpaid) f.period += QStringLiteral("yra nep");
    return f;
}

// What the year that holds the new-rules date earns under the new rules from
// that date to the end of its counted part (`partTo`): the yearly number of
// the year pro rata for the days from the date, less non-accruing leave, as
// ATOST_TRUKME3N pro-rates a piece; where the number changes inside the
// year, each piece's share of its days from the date.
st::Decimal newRulesAccrual(const Employee& e, const Company& c, const Slot& s, int year, int32_t S, int32_t E, int32_t partTo,
                            int32_t cut, const std::vector<db::ATOST_Rec>& others) {
    const int32_t n = c.newRules;
    if (partTo < n) return st::Decimal(0, 2);
    const Entitlement en = ATOST_TRUKME3N(e, c, YearQuery{s.position, year, s.hire, cut, e.card.STAZ_POZ != 0}, true);
    auto counted = [&](int32_t from, int32_t to) { return countedDays(others, e.certificates, c.types, s.position, from, to); };
    if (!en.fromPieces) return share(en.days, counted(n, partTo), E - S);
    st::Decimal sum(0, 2);
    for (const Piece& p : en.pieces) {
        if (p.to == 0) {
            // The seniority piece: its share of the counted part from the date.
            sum += share(p.days, partTo - n + 1, partTo - S + 1);
        } else if (p.from >= n) {
            sum += p.days;
        } else if (p.to >= n) {
            sum += share(p.days, counted(n, p.to), counted(p.from, p.to));
        }
    }
    return sum;
}

std::vector<YearFigures> oldRules(const Employee& e, const Company& c, const Slot& s, int32_t balanceDate) {
    std::vector<YearFigures> out;
    for (int y = firstYear(s, c); y <= yearOf(balanceDate); ++y) {
        if (anniversary(s.hire, y) > balanceDate) break;
        auto dueOf = [&](bool storedYear, int year, bool* pieces) {
            if (storedYear) return ATOST_LIK(e, c, s.position, balanceDate);
            const Entitlement en = ATOST_TRUKME(e, c, YearQuery{s.position, year, s.hire, balanceDate, e.card.STAZ_POZ != 0});
            *pieces = en.fromPieces;
            return en.days;
        };
        out.push_back(calendarYear(e, c, s, y, balanceDate, dueOf, 0, nullptr));
    }
    return out;
}

std::vector<YearFigures> newRules(const Employee& e, const Company& c, const Slot& s, int32_t balanceDate, int* firstShown) {
    const int32_t n = c.newRules;
    std::vector<YearFigures> out;
    const int first = firstYear(s, c);
    for (int y = first; y <= yearOf(balanceDate); ++y) {
        if (anniversary(s.hire, y) > balanceDate) break;
        YearFigures f;
        f.year = y;
        f.from = anniversary(s.hire, y);
        f.to = anniversary(s.hire, y + 1) - 1;
        f.period = dashed(f.from) + QStringLiteral("    /    ") + dashed(f.to);
        f.due = f.used = st::Decimal(0, 2);
        out.push_back(f);
    }
    // The years before the new rules, in calendar days; their balances are
    // carried over.
    st::Decimal carry(0, 2);
    int carried = 0;
    if (s.storedDate < n) {
        const int32_t limit = balanceDate >= n ? n - 1 : balanceDate;
        for (YearFigures& f : out) {
            if (f.from >= n) break;
            auto dueOf = [&](bool storedYear, int year, bool* pieces) {
                if (storedYear) return ATOST_LIK2N(e, c, s.position, limit, false);
                const Entitlement en =
                    ATOST_TRUKME3N(e, c, YearQuery{s.position, year, s.hire, limit, e.card.STAZ_POZ != 0}, false);
                *pieces = en.fromPieces;
                return en.days;
            };
            const YearFigures cal = calendarYear(e, c, s, f.year, limit, dueOf, balanceDate >= n ? n : 0, &carried);
            carry += cal.due - cal.used;
            f.inCalendarDays = true;
            f.calendarDue = cal.due;
            f.calendarUsed = cal.used;
            f.period = cal.period;
            *firstShown = f.year;
        }
    }
    if (balanceDate < n) return out;
    // The years from the new rules, in working days.
    for (YearFigures& f : out) {
        const int32_t S = f.from, E = f.to + 1;
        if (f.to < n) continue;  // ended before the new rules: working-day figures 0
        const bool storedYear = s.storedDate && s.storedDate >= S && s.storedDate < E;
        const bool holdsNew = S <= n && n < E;
        bool fromPieces = false;
        st::Decimal due;
        // The year of the new-rules date without a stored balance of its
        // own: the calendar days carried, in working days, and what the
        // year itself earns from the date on (below).
        const bool carriedYear = holdsNew && !storedYear && s.storedDate < n;
        if (storedYear) due = ATOST_LIK2N(e, c, s.position, balanceDate, true);
        else if (carriedYear) due = st::Decimal(carryInWorkingDays(carry, s.week, 2));
        else {
            const Entitlement en =
                ATOST_TRUKME3N(e, c, YearQuery{s.position, f.year, s.hire, balanceDate, e.card.STAZ_POZ != 0}, true);
            due = en.days;
            fromPieces = en.fromPieces;
        }
        st::Decimal used(0, 2);
        std::vector<db::ATOST_Rec> others;
        for (const db::ATOST_Rec& r : e.vacations) {
            if (!belongs(r, s.position) || !lookedAt(r, s, balanceDate)) continue;
            if (r.TIPAS == 0 || r.TIPAS == 1) {
                if (!usedIn(r, S, E, storedYear, c)) continue;
                if (r.APR < n && s.storedDate < n) continue;  // counted with the years before
                used += st::Decimal(DARB_DIEN(e.daysOf(r.ID), r.APR, std::min(vacationEnd(r), balanceDate), s.week, c));
                continue;
            }
            if (r.TIPAS == 5 && grantedFor(r, S, E)) f.period += QStringLiteral("yra nep");
            others.push_back(r);
        }
        if (holdsNew) used += st::Decimal(carried);
        const int32_t partTo = balanceDate < E ? balanceDate : E - 1;
        if (carriedYear) due += newRulesAccrual(e, c, s, f.year, S, E, partTo, balanceDate, others);
        if (!storedYear && !holdsNew && !fromPieces) {
            const int counted = countedDays(others, e.certificates, c.types, s.position, S, partTo);
            due = counted == 0 ? st::Decimal(0, 2) : share(due, counted, E - S);
        }
        f.due = due.rounded(2);
        f.used = used;
        f.inWorkingDays = true;
    }
    return out;
}

}  // namespace

int balancePosition(const db::ZM01D_Rec& card, const db::ATOST_Rec& r) {
    if (r.ET_NR <= 3) return int(r.ET_NR) + 1;
    if (card.ATDAT == 0) return 1;
    if (card.ATDAT2 == 0) return 2;
    return card.ATDAT3 != 0 ? 4 : 3;
}

std::vector<YearFigures> yearFigures(const Employee& e, const Company& c, int position, int32_t balanceDate, int* firstShown) {
    const Slot s = slotOf(e, position);
    if (s.hire == 0 || balanceDate == 0) return {};
    if (calendarDaysCard(e.card)) return oldRules(e, c, s, balanceDate);
    int first = 0;
    std::vector<YearFigures> out = newRules(e, c, s, balanceDate, &first);
    if (firstShown) *firstShown = first;
    return out;
}

std::vector<BalanceRow> balanceList(const Employee& e, const Company& c, const db::ATOST_Rec& vacation, int32_t balanceDate,
                                    int lastYear, bool works) {
    const int position = balancePosition(e.card, vacation);
    const Slot s = slotOf(e, position);
    if (s.hire == 0) return {};
    int firstShown = 0;
    const std::vector<YearFigures> figures =
        works ? yearFigures(e, c, position, balanceDate, &firstShown) : std::vector<YearFigures>{};
    std::vector<BalanceRow> rows;
    for (int y = yearOf(s.hire); y <= lastYear; ++y) {
        if (y < firstShown) continue;
        BalanceRow r;
        r.nr = int(rows.size()) + 1;
        r.from = anniversary(s.hire, y);
        r.to = anniversary(s.hire, y + 1) - 1;
        r.period = dotted(r.from) + QStringLiteral(" - ") + dotted(r.to);
        r.balance = st::Decimal(0, 2);
        for (const YearFigures& f : figures) {
            if (f.year != y) continue;
            r.balance = f.due - f.used;
            if (f.inCalendarDays) r.calendarDays = f.calendarDue - f.calendarUsed;
            if (f.inWorkingDays) r.workingDays = f.due - f.used;
        }
        rows.push_back(r);
    }
    return rows;
}

}  // namespace hr::vac
