/*
 * Turns the monthly timesheets of a period into the lines of two reports and runs them. One walk
 * hands each non-zero entry of the period to a callback, which lists it or adds it to a line in
 * memory. The sorted lines then go one at a time to the report engine through a state struct that
 * the layout reads by pointer. A failed read comes back as a SheetRead value, because the walk
 * clears the context's error after reading.
 */
#include "hr/timesheets/period_reports.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "hr/core/state.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/period_reports_layout.h"
#include "report/export.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

namespace hr {

using st::Decimal;

// The entry given to `take` points at the live DTABEL buffer, so callbacks must copy what they
// keep and must not move the table.
SheetRead walkPeriod(st::Context& ctx, int32_t from, int32_t to, const std::function<bool(const db::DTABEL_Rec&)>& keep,
                     const std::function<void(const PeriodEntry&)>& take) {
    if (from == 0 || to == 0 || from > to) return SheetRead::Done;
    const QDate a = st::dateOfDay(from), b = st::dateOfDay(to);
    // Months on one running scale, so years compare too: December 2024 gives 24300, January 2025
    // gives 24301.
    const int lastMonth = b.year() * 12 + b.month();
    auto& t = ctx.table<db::DTABEL>();
    t.clear();
    t.rec.METAI = int16_t(a.year());
    t.rec.MENUO = uint8_t(a.month());
    t.rec.PVT = QString();
    t.setFrom(db::DTABEL::PVT_KEY);
    bool any = false;
    while (t.next()) {
        // Relies on the key order of year and month: the first sheet past the last month ends the
        // walk.
        if (t.rec.METAI * 12 + t.rec.MENUO > lastMonth) break;
        // Set before `keep` is asked, so sheets that are filtered out still count as read.
        any = true;
        if (!keep(t.rec)) continue;
        const int days = daysInMonth(t.rec.METAI, t.rec.MENUO);
        const int32_t first = st::dayNumber(t.rec.METAI, t.rec.MENUO, 1);
        // Cuts the month to the period. With a start on 15 March, March begins at d = 15; for
        // April from - first + 1 is -16, which max raises to 1.
        for (int d = std::max(1, from - first + 1); d <= days && first + d - 1 <= to; ++d) {
            for (size_t e = 0; e < 20; ++e) {
                const int c = t.rec.ROD[size_t(d - 1)][e];
                // The first code 0 ends the day, while an entry with zero hours is only passed
                // over.
                if (c == 0) break;
                const Decimal h = t.rec.VAL[size_t(d - 1)][e];
                if (h.isZero()) continue;
                take({&t.rec, first + d - 1, c, h});
            }
        }
    }
    // Codes 0 and 33 count as a normal end. Any other is a failure, and Broken tells the caller
    // that the lines may cover only part of the period.
    const int code = ctx.errorCode();
    ctx.error().clear();
    if (code == 0 || code == 33) return SheetRead::Done;
    return any ? SheetRead::Broken : SheetRead::NotOpened;
}

namespace {

// The names of a list, read once.
std::map<int, QString> listNames(st::Context& ctx, int list) {
    std::map<int, QString> names;
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.setFrom(db::PAVAD::NR_KEY);
    while (p.next() && p.rec.ZNR == list) names[p.rec.KOD] = p.rec.PAV.str();
    // A read error is dropped here: the list is then short or empty, and the codes it lacks print
    // without a name.
    ctx.error().clear();
    return names;
}
// Code 0 gives a blank even if the list has a record for it, as does a code the list lacks.
QString nameIn(const std::map<int, QString>& names, int code) {
    auto it = names.find(code);
    return code == 0 || it == names.end() ? QString() : it->second;
}

// A failed walk: warning 36 when nothing could be read, 35 when a later
// read failed (what was read is printed).
bool reportRead(st::Context& ctx, SheetRead how) {
    if (how == SheetRead::NotOpened) {
        ui::STANDARDWARNING(ctx, 36);
        return false;
    }
    if (how == SheetRead::Broken) ui::STANDARDWARNING(ctx, 35, QStringLiteral("DTABEL"));
    ctx.error().clear();
    return true;
}

}  // namespace

// ---------------------------------------------------------------- TAB_ANAL

AnalysisChoice AnalysisChoice::current() {
    AnalysisChoice c;
    c.tn = hr::state().ATA.TNA;
    c.st = hr::state().ATA.ST;
    c.kl = hr::state().ATA.KKL;
    c.code = hr::state().ATA.ROD;
    c.summary = hr::state().ATA.ATASK_TIP == 1;
    c.from = hr::state().LAIK_PR;
    c.to = hr::state().LAIK_PAB;
    return c;
}

std::vector<AnalysisLine> TAB_ANAL_lines(st::Context& ctx, const AnalysisChoice& c, SheetRead* how) {
    const std::map<int, QString> codes = listNames(ctx, kWorkCodeList);
    std::vector<AnalysisLine> lines;
    // Holds positions in `lines`, not pointers, because push_back may move the lines.
    std::map<std::pair<int, int>, size_t> byCodeAndEmployee;
    auto keep = [&c](const db::DTABEL_Rec& r) {
        return (c.tn == 0 || c.tn == r.TN) && (c.st == 0 || c.st == r.ST) && (c.kl == 0 || c.kl == r.KL);
    };
    const SheetRead end = walkPeriod(ctx, c.from, c.to, keep, [&](const PeriodEntry& e) {
        // The code belongs to the entry, not to the sheet, so `keep` cannot filter on it.
        if (c.code != 0 && c.code != e.code) return;
        const int tn = e.sheet->TN;
        if (!c.summary) {
            lines.push_back({e.code, nameIn(codes, e.code), e.date, tn, e.sheet->PVT.str(), 1, e.hours});
            return;
        }
        auto [it, added] = byCodeAndEmployee.try_emplace({e.code, tn}, lines.size());
        if (added) {
            lines.push_back({e.code, nameIn(codes, e.code), 0, tn, e.sheet->PVT.str(), 1, e.hours});
        } else {
            AnalysisLine& l = lines[it->second];
            // Sheets come in month order, so the name from the latest month stays.
            l.name = e.sheet->PVT.str();
            ++l.entries;
            // Hours are h.mm, hence VAL_SUMA: plain decimal addition of 7.30 and 0.45 would give
            // 7.75, which is no time.
            l.hours = VAL_SUMA(e.hours, l.hours);
        }
    });
    if (how) *how = end;
    // Code comes first because the layout starts a group at each change of code; equal lines keep
    // the order of the walk.
    std::stable_sort(lines.begin(), lines.end(), [](const AnalysisLine& a, const AnalysisLine& b) {
        return std::tie(a.code, a.tn, a.date) < std::tie(b.code, b.tn, b.date);
    });
    return lines;
}

std::vector<QStringList> analysisHeading() {
    return {{QStringLiteral("DARBO LAIKO ŽINIARAŠČIO ANALIZĖ")},
            {QStringLiteral(" ")},
            {QStringLiteral("Žym."), QStringLiteral("Tab. Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Data"),
             QStringLiteral("Dienų skaičius"), QStringLiteral("Valandų suma")}};
}

QStringList analysisLine(const AnalysisLine& l) {
    // The summary's lines have no day: the cell stays empty.
    const QString day = l.date ? st::dateOfDay(l.date).toString(QStringLiteral("yyyy-MM-dd")) : QString();
    return {l.codeName.left(2), QString::number(l.tn), l.name, day, QString::number(l.entries), l.hours.rescaled(2).toString(2)};
}

PeriodResult printAnalysis(st::Context& ctx, rpt::Host& host, const AnalysisChoice& c) {
    PeriodResult result;
    ui::TableUse useT(ctx.table<db::DTABEL>(), 1), useP(ctx.table<db::PAVAD>(), 0), useZ(ctx.table<db::ZIM14>(), 1);
    SheetRead how = SheetRead::Done;
    // "Renkami duomenys ataskaitai !" while the period is read.
    dlg::LANGAS_P(1, 0);
    std::vector<AnalysisLine> lines = TAB_ANAL_lines(ctx, c, &how);
    // Ended before reportRead, which may show a warning.
    dlg::LANGAS_P(0);
    if (!reportRead(ctx, how)) {
        result.viewFailed = true;
        return result;
    }
    rpt::ExportRun out;
    for (const QStringList& l : analysisHeading()) out.line(l);
    AnalysisState cur;
    cur.choice = c;
    rpt::ListWalk<AnalysisLine> walk(std::move(lines), [&](rpt::Engine& e, const AnalysisLine& l) {
        // A negative count marks that no line has come yet. The code is compared with the previous
        // line, so this test must stay ahead of cur.line = l. Lines of 3 and 2 entries bring the
        // total to 5; the next code starts again from 0.
        if (cur.entries < 0 || l.code != cur.line.code) {
            cur.entries = 0;
            cur.hours = Decimal(0, 2);
        }
        cur.line = l;
        cur.entries += l.entries;
        cur.hours = VAL_SUMA(l.hours, cur.hours);
        out.line(analysisLine(l));
        e.detail(0);
    });
    rpt::RunOptions ro;
    ro.perCycle = 1;
    ro.afterWalk = [&out] { out.commit(); };
    result.run = rpt::runReport(host, walk, analysisLayout(&cur), ro);
    return result;
}

// ---------------------------------------------------------------- TAB_DET_R

std::vector<DetailLine> TAB_DET_lines(st::Context& ctx, const DetailChoice& c, SheetRead* how) {
    std::vector<DetailLine> lines;
    std::map<std::tuple<int, int, int>, size_t> byKey;  // staff number, code, unit
    const SheetChoice& w = c.who;
    auto keep = [&w](const db::DTABEL_Rec& r) {
        // A chosen employee overrides the group, and an empty group lets everyone through. With tn
        // 0 and the group {5, 7}, a sheet of employee 9 is refused.
        if (w.tn != 0 ? w.tn != r.TN : (!w.group.empty() && !w.group.count(r.TN))) return false;
        return (w.st == 0 || w.st == r.ST) && (w.kl == 0 || w.kl == r.KL);
    };
    const SheetRead end = walkPeriod(ctx, c.from, c.to, keep, [&](const PeriodEntry& e) {
        const db::DTABEL_Rec& r = *e.sheet;
        // The collective is not in the key, so entries from two collectives in one unit share a
        // line that shows the first.
        auto [it, added] = byKey.try_emplace({int(r.TN), e.code, int(r.ST)}, lines.size());
        if (added) {
            lines.push_back({r.TN, r.PVT.str(), r.ST, r.KL, r.ETAT_NR, Decimal(r.ETATAS), e.code, 1, e.hours});
        } else {
            DetailLine& l = lines[it->second];
            l.hours = VAL_SUMA(e.hours, l.hours);
            ++l.entries;
        }
    });
    if (how) *how = end;
    // Names compare in their Cp1257 form; the staff number next keeps namesakes from mixing, as
    // the report groups by it.
    std::stable_sort(lines.begin(), lines.end(), [](const DetailLine& a, const DetailLine& b) {
        return std::make_tuple(st::toCp1257(a.name), a.tn, a.code, a.st) <
               std::make_tuple(st::toCp1257(b.name), b.tn, b.code, b.st);
    });
    return lines;
}

PeriodResult printDetail(st::Context& ctx, rpt::Host& host, const DetailChoice& c) {
    PeriodResult result;
    ui::TableUse useT(ctx.table<db::DTABEL>(), 1), useG(ctx.table<db::GRUPES>(), 1), useP(ctx.table<db::PAVAD>(), 0);
    SheetRead how = SheetRead::Done;
    dlg::openProgress(QStringLiteral("Surenkami duomenys"));
    std::vector<DetailLine> lines = TAB_DET_lines(ctx, c, &how);
    dlg::LANGAS_P(0);
    if (!reportRead(ctx, how)) {
        result.viewFailed = true;
        return result;
    }
    DetailState cur;
    // The layout looks names up in these maps while printing, so they must be filled before
    // runReport.
    cur.codes = listNames(ctx, kWorkCodeList);
    cur.units = listNames(ctx, 2);
    cur.collectives = listNames(ctx, 9);
    rpt::ListWalk<DetailLine> walk(std::move(lines), [&](rpt::Engine& e, const DetailLine& l) {
        // Without the negative test, a first line with staff number 0 would match the empty state
        // and count on from -1.
        if (cur.entries < 0 || l.tn != cur.line.tn) {
            cur.entries = 0;
            cur.hours = Decimal(0, 2);
        }
        cur.line = l;
        cur.entries += l.entries;
        cur.hours = VAL_SUMA(l.hours, cur.hours);
        e.detail(0);
    });
    result.run = rpt::runReport(host, walk, detailLayout(&cur));
    return result;
}

}  // namespace hr
