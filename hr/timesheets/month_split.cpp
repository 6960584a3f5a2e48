// An employee's month split at the change orders into one sheet per unit:
// the days before a change go to the sheet of the unit left, the days from
// it on to the sheet of the unit joined.
#include "dialogs/messages.h"
#include "hr/timesheets/month_runs.h"
#include "tables/staff.h"

#include <algorithm>

namespace hr {

namespace {

struct Change {
    int day = 0;
    int16_t st = 0, par = 0;
};

// A position's orders as the splits see them: its change orders of the
// month by day, how many of its orders of any kind the month has up to a
// day, and the unit it had before the month.
struct MonthOrders {
    PositionPost before;
    std::vector<Change> changes;
    std::vector<int> days;  // the days of every order of the month
    int upTo(int day) const {
        return int(std::count_if(days.begin(), days.end(), [day](int d) { return d <= day; }));
    }
};

int dayIn(int32_t date, int y, int m) {
    const QDate d = st::dateOfDay(date);
    return d.isValid() && d.year() == y && d.month() == m ? d.day() : 0;
}

bool isKind(const st::Str<1>& s, char c) { return s.str() == QString(QLatin1Char(c)); }

// The orders of the card's position from `from` on (order date), dated by
// the order date or, for the one-employee fill, by the date of effect.
// Before the month, the unit is the latest change order's, else the latest
// hiring order's, else the card's.
MonthOrders ordersOf(st::Context& ctx, const db::ZM01D_Rec& card, int position, int32_t from, int y, int m, bool byEffect) {
    MonthOrders o;
    o.before = PASKYR_ANALIZ(ctx, card, position, false, y, m);
    const int32_t first = st::dayNumber(y, m, 1);
    std::optional<PositionPost> change, hiring;
    auto& p = ctx.table<db::PASKYR>();
    p.clear();
    p.rec.TN = card.TN;
    p.rec.PD = from;
    p.setFrom(db::PASKYR::TN_KEY);
    while (p.next() && p.rec.TN == card.TN) {
        if (p.rec.ET_NR + 1 != position) continue;
        const int32_t date = byEffect ? int32_t(p.rec.SUTDATA) : int32_t(p.rec.PD);
        const int d = dayIn(date, y, m);
        const bool isChange = isKind(p.rec.PR_POZ, '1');
        if (d != 0) {
            o.days.push_back(d);
            if (isChange) o.changes.push_back({d, p.rec.ST, p.rec.PAR});
        } else if (date != 0 && date < first) {
            if (isChange) change = PositionPost{p.rec.ST, p.rec.PAR};
            else if (isKind(p.rec.PR_POZ, '0')) hiring = PositionPost{p.rec.ST, p.rec.PAR};
        }
    }
    ctx.error().clear();
    if (change) o.before = *change;
    else if (hiring) o.before = *hiring;
    std::stable_sort(o.changes.begin(), o.changes.end(), [](const Change& a, const Change& b) { return a.day < b.day; });
    return o;
}

}  // namespace

bool MonthFiller::mayAdd(int unit) const {
    switch (run_.scope) {
        case 1: return unit == run_.sheet.ST;
        case 3: return true;
        default: return !unitFilter_ || unit == run_.sheet.ST;
    }
}

void MonthFiller::segmentSheet(const db::ZM01D_Rec& card, const db::DTABEL_Rec& key, int lo, int hi) {
    if (lo > hi) return;
    auto& a = ctx_.table<db::DTALIAS>();
    const bool exists = read(key);
    if (!exists && !mayAdd(key.ST)) return;
    RANDAMIMONESGRAFIKA(ctx_, a.rec, card, {key.ST, key.PAR});
    PRISKIRIAMEDIENAS(ctx_, f_, {lo, hi}, a.rec, card, ctx_.table<db::DTGRAF>().rec);
    write(!exists);
}

void MonthFiller::splitWholeMonth(const db::ZM01D_Rec& card, PositionPost monthEnd, DayRange range) {
    const int y = run_.sheet.METAI, m = run_.sheet.MENUO;
    const MonthOrders o = ordersOf(ctx_, card, 1, card.SUTDATA, y, m, false);
    const int lo = range.first(), hi = std::min(range.last(), 31);
    decision_ = OD_ASK;
    if (!o.changes.empty()) {
        segmentSheet(card, keyOf(card, o.before), lo, std::min(hi, o.changes.front().day - 1));
        for (size_t i = 0; i < o.changes.size(); ++i) {
            const Change& c = o.changes[i];
            const int end = i + 1 < o.changes.size() ? o.changes[i + 1].day - 1 : 31;
            segmentSheet(card, keyOf(card, {c.st, c.par}), std::max(lo, c.day), std::min(hi, end));
        }
    }
    // The sheet of the unit the month ends in, when the segments made none.
    auto& a = ctx_.table<db::DTALIAS>();
    if (read(keyOf(card, monthEnd)) || !mayAdd(monthEnd.st)) return;
    RANDAMIMONESGRAFIKA(ctx_, a.rec, card, monthEnd);
    PRISKIRIAMEDIENAS(ctx_, f_, {lo, hi}, a.rec, card, ctx_.table<db::DTGRAF>().rec);
    write(true);
}

void MonthFiller::splitPartialMonth(const db::ZM01D_Rec& card, PositionPost monthEnd) {
    const int y = run_.sheet.METAI, m = run_.sheet.MENUO;
    const int lo = run_.range.first(), hi = run_.range.last();
    const MonthOrders o = ordersOf(ctx_, card, 1, card.SUTDATA, y, m, false);
    if (o.upTo(hi) >= 2) {
        splitWholeMonth(card, monthEnd, run_.range);
        return;
    }
    const OverwriteWording w;
    auto sheet = [&](int16_t unit, int from, int to) { oneSheet(card, {unit, monthEnd.par}, {from, to}, w); };
    const auto inRange = std::find_if(o.changes.begin(), o.changes.end(), [hi](const Change& c) { return c.day <= hi; });
    if (inRange != o.changes.end()) {
        if (inRange->day > lo) {
            sheet(o.before.st, lo, inRange->day - 1);
            sheet(inRange->st, inRange->day, hi);
        } else {
            sheet(inRange->st, lo, hi);
        }
    } else {
        // A change later in the month leaves the range to the unit before it.
        sheet(o.changes.empty() ? monthEnd.st : o.before.st, lo, hi);
    }
}

void MonthFiller::splitEmployee(const db::ZM01D_Rec& card) {
    const db::DTABEL_Rec& w = run_.sheet;
    const int y = w.METAI, m = w.MENUO;
    const MonthOrders o = ordersOf(ctx_, card, w.ETAT_NR, INT32_MIN, y, m, true);
    if (o.changes.empty()) {
        plainEmployee(card);
        return;
    }
    const bool ranged = run_.range.from != 0;
    const int lo = run_.range.first(), hi = std::min(run_.range.last(), 31);
    auto& a = ctx_.table<db::DTALIAS>();
    auto keyOfChange = [this](const Change& c) { return windowKey(c.st, c.par); };
    auto fill = [&](bool again, int from, int to) {
        if (again) KEICIAMEGRAFIKA(ctx_, f_, {from, to}, a.rec, card, run_.schedule);
        else PRISKIRIAMEDIENAS(ctx_, f_, {from, to}, a.rec, card, run_.schedule);
    };
    std::optional<Change> pending;
    for (const Change& c : o.changes) {
        if (pending && pending->day < c.day) {
            const db::DTABEL_Rec key = keyOfChange(*pending);
            const int from = ranged ? std::max(lo, pending->day) : pending->day;
            const int to = ranged ? std::min(hi, c.day - 1) : c.day - 1;
            if (!read(key)) {
                if (from <= to) {
                    fill(false, from, to);
                    write(true);
                }
            } else if (ranged && lo < c.day && from <= to) {
                if (rewriteOneSheet(a.rec.PVT)) {
                    a.rec.DGRNN = w.DGRNN;
                    a.rec.PVT = w.PVT.str();
                    a.rec.KL = w.KL;
                    a.rec.PAR = w.PAR;
                    fill(true, from, to);
                    write(false);
                } else {
                    ++count_.kept;
                }
            } else if (!ranged) {
                if (rewriteOneSheet(a.rec.PVT)) {
                    deleteEmployeeSheets(w);
                    read(key);
                    fill(false, from, to);
                    write(true);
                } else {
                    ++count_.kept;
                }
            }
        }
        pending = c;
    }
    if (ranged && hi < pending->day) return;
    const int end = ranged ? hi : 31;
    const bool exists = read(keyOfChange(*pending));
    fill(false, exists || ranged ? pending->day : 1, end);
    write(!exists);
}

void MonthFiller::deleteEmployeeSheets(const db::DTABEL_Rec& w) {
    // Only the sheets of the position being formed again: the employee's
    // other positions keep theirs.
    auto& a = ctx_.table<db::DTALIAS>();
    a.clear();
    a.rec.METAI = w.METAI;
    a.rec.MENUO = w.MENUO;
    a.setFrom(db::DTALIAS::PVT_KEY);
    std::vector<int64_t> rows;
    while (a.next() && a.rec.METAI == w.METAI && a.rec.MENUO == w.MENUO)
        if (a.rec.TN == w.TN && a.rec.ETAT_NR == w.ETAT_NR) rows.push_back(a.position());
    ctx_.error().clear();
    for (int64_t r : rows) {
        if (!a.getPosition(r) || !a.del()) {
            dlg::KLAIDAIRASANT(ctx_, QStringLiteral("DTALIAS"));
            ++count_.failed;
        }
        ctx_.error().clear();
    }
}

}  // namespace hr
