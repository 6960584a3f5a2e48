#include "hr/timesheets/month_runs.h"

#include "dialogs/messages.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/absence.h"
#include "hr/timesheets/day_fill.h"
#include "storage/run.h"
#include "tables/employees.h"
#include "tables/staff.h"

namespace hr {

namespace {

enum Scope { S_COMPANY = 0, S_UNIT = 1, S_EMPLOYEE = 2, S_COLLECTIVE = 3 };

bool isMark(const st::Str<1>& s, char c) { return s.str() == QString(QLatin1Char(c)); }

// The fields of the sheets' unique key.
bool sameKey(const db::DTABEL_Rec& a, const db::DTABEL_Rec& b) {
    return a.TN == b.TN && a.ST == b.ST && a.KL == b.KL && a.ETAT_NR == b.ETAT_NR && a.ETATAS.value() == b.ETATAS.value() &&
           a.METAI == b.METAI && a.MENUO == b.MENUO;
}

// The sheets added and formed again go to the database this many at a
// time, one round trip a group.
constexpr size_t kGroup = 500;

}  // namespace

FillCount TAB_NEW_F_RUN(st::Context& ctx, const MonthFill& f, const FillRun& run, const std::function<void()>& step) {
    return MonthFiller(ctx, f, run).run(step);
}

FillCount MonthFiller::run(const std::function<void()>& step) {
    // One snapshot for the fill's reads; its sheets are written in slices.
    const st::Run reads(ctx_);
    const int y = run_.sheet.METAI, m = run_.sheet.MENUO;
    const int32_t first = st::dayNumber(y, m, 1), last = st::dayNumber(y, m, daysInMonth(y, m));
    // The month's schedules, read once.
    const ScheduleRun schedules(ctx_, y, m);
    if (run_.sheet.TN != 0 || run_.scope == S_EMPLOYEE) {
        const AbsenceRun absences(ctx_, first, last, run_.sheet.TN);
        employee();
        return count_;
    }
    // The month's absences of every employee, read once.
    const AbsenceRun absences(ctx_, first, last);
    readMonthSheets(y, m);
    // Missing for every sheet, the schedule is said to be missing once, not
    // for each employee, and the run writes nothing.
    if (!someScheduleFor(schedules)) {
        noScheduleFound(scheduleNotFound());
        count_.stopped = true;
        return count_;
    }
    unitFilter_ = run_.scope == S_COMPANY && run_.sheet.ST != 0;
    const OverwriteWording wording = run_.scope == S_COMPANY
                                         ? OverwriteWording{}
                                         : OverwriteWording{14, OverwriteWording{}.caption, OverwriteWording{}.leaveAll};
    auto& z = ctx_.table<db::ZM01A>();
    z.clear();
    z.set(db::ZM01A::TN_KEY);
    std::vector<db::ZM01D_Rec> cards;
    while (z.next()) cards.push_back(z.rec);
    ctx_.error().clear();
    for (const db::ZM01D_Rec& card : cards) {
        if (step) step();
        if (card.NAUD_POZ == 1 || isMark(card.SD10, '1') || isMark(card.POBUDIS, '8')) continue;
        if (card.ATDAT != 0 && card.ATDAT < first) continue;
        if (card.DPDAT != 0 && card.DPDAT > last) continue;
        const PositionPost post = PASKYR_ANALIZ(ctx_, card, 1, run_.fromOrders, y, m);
        if (!inScope(card, post)) continue;
        if (!run_.fromOrders) {
            oneSheet(card, post, run_.range, wording);
        } else if (run_.scope != S_COMPANY || run_.range.from == 0) {
            // Unit and collective runs split the whole month whatever days
            // the window gives.
            splitWholeMonth(card, post, run_.scope == S_COMPANY ? run_.range : DayRange{});
        } else if (run_.range.to != 0) {
            splitPartialMonth(card, post);
        } else {
            oneSheet(card, post, run_.range, wording);
        }
    }
    sendKept();
    return count_;
}

bool MonthFiller::someScheduleFor(const ScheduleRun& schedules) const {
    if (schedules.has(1) || schedules.has(2) || schedules.has(3) || schedules.numbered(run_.sheet.DGRNN)) return true;
    // Sheets not read: whether one names a schedule is not known.
    if (!sheets_) return true;
    for (const auto& [tn, sheet] : *sheets_)
        if (schedules.numbered(sheet.rec.DGRNN)) return true;
    return false;
}

bool MonthFiller::inScope(const db::ZM01D_Rec& card, PositionPost post) {
    switch (run_.scope) {
        case S_UNIT: return post.st == run_.sheet.ST;
        case S_COLLECTIVE: return card.KKL == run_.sheet.KL;
        default:
            if (run_.sheet.ST == 0) return true;
            return run_.fromOrders ? hasOrderOfUnit(card, run_.sheet.ST) : post.st == run_.sheet.ST;
    }
}

bool MonthFiller::hasOrderOfUnit(const db::ZM01D_Rec& card, int unit) {
    auto& o = ctx_.table<db::PASKYR>();
    o.clear();
    o.rec.TN = card.TN;
    o.rec.PD = card.SUTDATA;
    o.setFrom(db::PASKYR::TN_KEY);
    bool found = false;
    while (!found && o.next() && o.rec.TN == card.TN) found = o.rec.ST == unit;
    ctx_.error().clear();
    return found;
}

db::DTABEL_Rec MonthFiller::keyOf(const db::ZM01D_Rec& card, PositionPost post) const {
    db::DTABEL_Rec k{};
    k.TN = card.TN;
    k.PVT = card.PVT.str();
    k.METAI = run_.sheet.METAI;
    k.MENUO = run_.sheet.MENUO;
    k.ETAT_NR = 1;
    k.ETATAS = card.ETATAS.value();
    k.ST = post.st;
    k.KL = card.KKL;
    k.DGRNN = run_.sheet.DGRNN;
    k.PAR = post.par;
    return k;
}

db::DTABEL_Rec MonthFiller::windowKey(int16_t st, int16_t par) const {
    const db::DTABEL_Rec& w = run_.sheet;
    db::DTABEL_Rec k{};
    k.TN = w.TN;
    k.PVT = w.PVT.str();
    k.METAI = w.METAI;
    k.MENUO = w.MENUO;
    k.ETAT_NR = w.ETAT_NR;
    k.ETATAS = w.ETATAS.value();
    k.ST = st;
    k.KL = w.KL;
    k.DGRNN = w.DGRNN;
    k.PAR = par;
    return k;
}

void MonthFiller::readMonthSheets(int year, int month) {
    auto& a = ctx_.table<db::DTALIAS>();
    if (!a.isOpen()) return;
    std::unordered_multimap<int, MonthSheet> sheets;
    a.clear();
    a.rec.METAI = int16_t(year);
    a.rec.MENUO = int8_t(month);
    a.setFrom(db::DTALIAS::PVT_KEY);
    bool more = false;
    while ((more = a.next()) && int32_t(a.rec.METAI) == year && int32_t(a.rec.MENUO) == month)
        sheets.emplace(int32_t(a.rec.TN), MonthSheet{a.rec, a.savePosition()});
    if (more || a.eof()) sheets_ = std::move(sheets);
    ctx_.error().clear();
}

bool MonthFiller::read(const db::DTABEL_Rec& key) {
    auto& a = ctx_.table<db::DTALIAS>();
    a.clear();
    a.rec = key;
    found_ = nullptr;
    if (sheets_ && int32_t(key.METAI) == int32_t(run_.sheet.METAI) && int32_t(key.MENUO) == int32_t(run_.sheet.MENUO)) {
        const auto [from, to] = sheets_->equal_range(int32_t(key.TN));
        for (auto it = from; it != to && !found_; ++it)
            if (!it->second.gone && sameKey(it->second.rec, key)) found_ = &it->second;
        if (found_ && found_->at.id == 0) placeAdded(*found_);
        if (found_ && found_->gone) found_ = nullptr;
        if (found_) a.rec = found_->rec;
        ctx_.error().clear();
        return found_ != nullptr;
    }
    if (a.get(db::DTALIAS::TN_UNI_KEY)) return true;
    ctx_.error().clear();
    a.rec = key;
    return false;
}

bool MonthFiller::write(bool add) {
    auto& a = ctx_.table<db::DTALIAS>();
    if (!add && found_ && rewrites_.put(a, found_->at)) {
        found_->rec = a.rec;
        keep(*found_, false);
        return true;
    }
    const bool ofMonth =
        sheets_ && int32_t(a.rec.METAI) == int32_t(run_.sheet.METAI) && int32_t(a.rec.MENUO) == int32_t(run_.sheet.MENUO);
    if (add && ofMonth && adds_.add(a)) {
        keep(sheets_->emplace(int32_t(a.rec.TN), MonthSheet{a.rec, {}})->second, true);
        return true;
    }
    // The sheets kept go first, so that the sheets are stored in the order
    // they were made.
    if (add) sendKept();
    const bool ok = add ? a.add() : a.put();
    if (!ok) {
        // The failures of the sheets before it are told first.
        const st::ErrorState e = ctx_.error();
        sendKept();
        ctx_.error() = e;
    }
    if (ok && add && ofMonth) sheets_->emplace(int32_t(a.rec.TN), MonthSheet{a.rec, a.savePosition()});
    dlg::KLAIDAIRASANT(ctx_, QStringLiteral("DTALIAS"));
    ctx_.error().clear();
    if (!ok) ++count_.failed;
    else if (add) ++count_.added;
    else ++count_.rewritten;
    return ok;
}

void MonthFiller::keep(MonthSheet& sheet, bool add) {
    kept_.push_back({&sheet, ctx_.table<db::DTALIAS>().rec, add});
    if (kept_.size() >= kGroup) sendKept();
}

void MonthFiller::placeAdded(MonthSheet& sheet) {
    sendKept();
    if (sheet.gone) return;
    auto& a = ctx_.table<db::DTALIAS>();
    a.clear();
    a.rec = sheet.rec;
    if (a.get(db::DTALIAS::TN_UNI_KEY)) sheet.at = a.savePosition();
    // Not found again: the run goes on as if it had never been added, and
    // an add of it is refused when it is stored after all.
    else sheet.gone = true;
    ctx_.error().clear();
}

void MonthFiller::sendKept() {
    if (kept_.empty()) return;
    // The adds go first: a sheet formed again is never one added in the
    // same group (its position is learnt before it is formed again).
    const bool added = adds_.send();
    ctx_.error().clear();
    const bool rewritten = rewrites_.send();
    ctx_.error().clear();
    // The sheet the caller has in the buffer stays there.
    auto& a = ctx_.table<db::DTALIAS>();
    const db::DTABEL_Rec now = a.rec;
    for (Kept& k : kept_) {
        bool ok = k.add ? added : rewritten;
        if (!ok) {
            // A group that failed is written again sheet by sheet, so that
            // each failure is told as it was without the group.
            if (k.add) {
                a.rec = k.rec;
                ok = a.add();
                if (ok) k.sheet->at = a.savePosition();
            } else {
                ok = a.getPosition(k.sheet->at.id) && ((a.rec = k.rec), a.put());
            }
            dlg::KLAIDAIRASANT(ctx_, QStringLiteral("DTALIAS"));
            ctx_.error().clear();
        }
        if (ok) {
            ++(k.add ? count_.added : count_.rewritten);
            continue;
        }
        ++count_.failed;
        // What is stored now is what a later read of the sheet finds.
        k.sheet->gone = k.add || !a.getPosition(k.sheet->at.id);
        if (!k.sheet->gone) k.sheet->rec = a.rec;
        ctx_.error().clear();
    }
    kept_.clear();
    a.rec = now;
}

void MonthFiller::oneSheet(const db::ZM01D_Rec& card, PositionPost post, DayRange range, const OverwriteWording& w) {
    auto& a = ctx_.table<db::DTALIAS>();
    auto& g = ctx_.table<db::DTGRAF>();
    if (!read(keyOf(card, post))) {
        RANDAMIMONESGRAFIKA(ctx_, a.rec, card, post);
        PRISKIRIAMEDIENAS(ctx_, f_, range, a.rec, card, g.rec);
        write(true);
        return;
    }
    // Nothing waits to be written while a person is asked.
    if (decision_ == OD_ASK) sendKept();
    if (!overwriteSheet(decision_, a.rec.PVT, w)) {
        ++count_.kept;
        return;
    }
    a.rec.PAR = post.par;
    RANDAMIMONESGRAFIKA(ctx_, a.rec, card, post);
    KEICIAMEGRAFIKA(ctx_, f_, range, a.rec, card, g.rec);
    write(false);
}

void MonthFiller::employee() {
    auto& z = ctx_.table<db::ZM01A>();
    z.clear();
    z.rec.TN = run_.sheet.TN;
    // A card that cannot be read fills as one with no dates.
    if (!z.get(db::ZM01A::TN_KEY)) {
        ctx_.error().clear();
        z.clear();
        z.rec.TN = run_.sheet.TN;
    }
    const db::ZM01D_Rec card = z.rec;
    if (run_.fromOrders) splitEmployee(card);
    else plainEmployee(card);
}

void MonthFiller::plainEmployee(const db::ZM01D_Rec& card) {
    auto& a = ctx_.table<db::DTALIAS>();
    const db::DTABEL_Rec& w = run_.sheet;
    if (!read(windowKey(w.ST, w.PAR))) {
        PRISKIRIAMEDIENAS(ctx_, f_, run_.range, a.rec, card, run_.schedule);
        write(true);
        return;
    }
    if (!rewriteOneSheet(a.rec.PVT)) {
        ++count_.kept;
        return;
    }
    a.rec.DGRNN = w.DGRNN;
    a.rec.PVT = w.PVT.str();
    a.rec.ST = w.ST;
    a.rec.KL = w.KL;
    a.rec.PAR = w.PAR;
    KEICIAMEGRAFIKA(ctx_, f_, run_.range, a.rec, card, run_.schedule);
    write(false);
}

}  // namespace hr
