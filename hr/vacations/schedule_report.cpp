/*
 * Turns stored vacation plans into a printed, signable list. The parameters travel between a
 * dialog-style struct and the shared state of hr::state(), but the row building and the printing
 * use only the struct handed to them. scheduleRows picks the employee cards first, then keeps the
 * plans that belong to them, counts their days and sorts the result. ATOST_GRAF_R walks those
 * rows, copying each into one shared row that the layout's cells read while the line is printed.
 */
#include "hr/vacations/schedule_report.h"

#include "dialogs/helpers.h"
#include "hr/core/state.h"
#include "hr/register/card_rows.h"
#include "hr/vacations/schedules.h"
#include "report/ruled_table.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <algorithm>
#include <unordered_map>

namespace hr::vac {

using namespace rpt;

// The last day is found by stepping a month on from the first and one day back, which copes with
// every month length: 1 February 2024 gives 1 March, then 29 February. The filters keep their
// initial values, which exclude nobody.
ScheduleReportParams ScheduleReportParams::defaults(const QDate& today) {
    ScheduleReportParams p;
    const QDate first(today.year(), today.month(), 1);
    p.from = st::dayNumber(first);
    p.to = st::dayNumber(first.addMonths(1).addDays(-1));
    return p;
}

ScheduleReportParams ScheduleReportParams::current() {
    ScheduleReportParams p;
    p.from = hr::state().LAIK_PR;
    p.to = hr::state().LAIK_PAB;
    p.collective = hr::state().ATA.KKL;
    p.unit = hr::state().ATA.ST;
    p.tn = hr::state().ATA.TNA;
    p.position = hr::state().A05_ET_NR;
    return p;
}

// Mirrors current() field by field, so a parameter added to one has to be added to the other or it
// is lost between the two.
void ScheduleReportParams::store() const {
    hr::state().LAIK_PR = from;
    hr::state().LAIK_PAB = to;
    hr::state().ATA.KKL = collective;
    hr::state().ATA.ST = unit;
    hr::state().ATA.TNA = tn;
    hr::state().A05_ET_NR = position;
}

namespace {

// Takes the position counted from 0. Any value beyond 2 gives ST4, so the "all positions" value 9
// must be handled before calling.
int unitOf(const db::ZM01D_Rec& c, int etNr) {
    switch (etNr) {
        case 0: return c.ST;
        case 1: return c.ST2;
        case 2: return c.ST3;
        default: return c.ST4;
    }
}

// With position 9 a card passes as a whole when any of its four units matches, so plans for its
// positions in other units are then listed too.
bool unitPasses(const db::ZM01D_Rec& c, const ScheduleReportParams& p) {
    if (p.unit == 0) return true;
    if (p.position != 9) return unitOf(c, p.position) == p.unit;
    for (int i = 0; i < 4; ++i)
        if (unitOf(c, i) == p.unit) return true;
    return false;
}

}  // namespace

std::vector<ScheduleReportRow> scheduleRows(st::Context& ctx, const ScheduleReportParams& p) {
    // Filled before the plans are read, since membership here is what carries the card filters
    // over to them.
    std::unordered_map<int, db::ZM01D_Rec> cards;
    {
        auto& z = ctx.table<db::ZM01D>();
        ui::TableUse use(z, 1);
        ui::TableUse rules(ctx.table<db::TAISEIL>(), 1);
        z.clear();
        z.set(db::ZM01D::TN_KEY);
        while (z.next()) {
            const db::ZM01D_Rec& c = z.rec;
            if (usr::NE_PERS_F1(c) == 1 || usr::TAIS_RINK(ctx, c) == 0) continue;
            if (p.collective != 0 && c.KKL != p.collective) continue;
            if (p.tn != 0 && c.TN != p.tn) continue;
            if (!unitPasses(c, p)) continue;
            cards[c.TN] = c;
        }
        ctx.error().clear();
    }
    std::vector<db::ATGRAF_Rec> plans;
    {
        auto& g = ctx.table<db::ATGRAF>();
        ui::TableUse use(g, 1);
        g.clear();
        g.set(db::ATGRAF::TN_KEY);
        while (g.next()) {
            const db::ATGRAF_Rec& r = g.rec;
            // Only the first day is tested: for July, a plan from 28 July to 10 August is taken,
            // while one from 25 June to 5 July is not.
            if (r.ATPRAD < p.from || r.ATPRAD > p.to || !cards.count(r.TN)) continue;
            if (p.position != 9 && int(r.ET_NR) != p.position) continue;
            plans.push_back(r);
        }
        ctx.error().clear();
    }
    // A plan may end after the period, so the holidays are read up to the latest last day; with
    // July chosen and a plan ending 10 August, that is 10 August. Otherwise its tail would be
    // counted without its holidays.
    int32_t last = p.to;
    for (const db::ATGRAF_Rec& r : plans) last = std::max(last, r.ATPAB.value());
    const Holidays h = plans.empty() ? Holidays{} : readHolidays(ctx, p.from, last);
    std::vector<std::pair<QByteArray, ScheduleReportRow>> rows;
    rows.reserve(plans.size());
    for (const db::ATGRAF_Rec& r : plans) {
        // The card is certain to be there, as plans without one were dropped above, so the lookup
        // adds no empty entry.
        const db::ZM01D_Rec& c = cards[r.TN];
        ScheduleReportRow q;
        q.name = c.PVT.str();
        q.tn = r.TN;
        q.from = r.ATPRAD;
        q.to = r.ATPAB;
        // Stored from 0, shown from 1; weekDays below is given the number counted from 1.
        q.position = int(r.ET_NR) + 1;
        q.calendarDays = reg::KAL_DIEN(r, h.days);
        q.workingDays = scheduleWorkingDays(r, weekDays(c, q.position), h);
        q.yearFrom = r.LT0;
        q.yearTo = r.LT;
        // The sort key is the whole name in upper case as CP1257 bytes, made once per row, so case
        // does not affect the order.
        rows.emplace_back(st::toCp1257(dlg::upper1257(q.name)), q);
    }
    // By name; one employee's plans stay in order of first day and position.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ScheduleReportRow> out;
    out.reserve(rows.size());
    for (auto& r : rows) out.push_back(std::move(r.second));
    return out;
}

namespace {

const FontSpec kBody = font(QStringLiteral("Arial"), 9);
const FontSpec kNarrow = font(QStringLiteral("Arial Narrow"), 9);
const FontSpec kHead = font(QStringLiteral("Arial"), 8, true);

// The cells keep the pointer and read through it at print time, so the row must outlive the layout
// and be filled before each detail line.
Layout schedulesLayout(const ReportSession& s, const ScheduleReportRow* cur) {
    Layout l;
    l.title = kSchedulesTitle;
    l.landscape = true;
    // Eleven edges make ten columns, numbered from 0 in the heading and the cells below.
    const RuledTable t({0, 2900, 3500, 4500, 5500, 6200, 6900, 7900, 8900, 9400, 10600}, {20, 10, 180, kHead, Qt::AlignHCenter},
                       {30, 20, 190, kNarrow}, 10);
    Band h;
    for (int i = 0; i < 3; ++i) h.elements.push_back(text(0, i * 180, 6000, 180, s.company[i], kBody));
    h.elements.push_back(text(8000, 0, 2600, 180, QStringLiteral("Tvirtinu:"), kBody));
    h.elements.push_back(text(0, 700, t.right(), 260, QStringLiteral("Atostogų grafikai"),
                              font(QStringLiteral("Arial"), 12, true), Qt::AlignHCenter));
    // The vacation and its working year each over their first and last day.
    const int top = 1100, hh = 400;
    // The spans exclude their end column: 2 to 4 covers the first and last day in columns 2 and 3.
    h.height =
        top + t.head(h, top, hh, 200, {{2, 4, QStringLiteral("Atostogos")}, {6, 8, QStringLiteral("Laikotarpis")}},
                     {QStringLiteral("Darbuotojas"), QStringLiteral("Tab. Nr."), QStringLiteral("Pradžia"),
                      QStringLiteral("Pabaiga"), QStringLiteral("Kal. dien.\nskaičius"), QStringLiteral("Darb. dien.\nskaičius"),
                      QStringLiteral("Pradžia"), QStringLiteral("Pabaiga"), QStringLiteral("Etatas"), QStringLiteral("Parašas")});
    l.pageHeader = h;

    Band d = t.row(230);
    // Adapts a function without arguments to the one taking RunInfo that the table expects.
    auto cell = [&](int c, std::function<Value()> v, const QString& pic, Qt::Alignment a) {
        t.cell(
            d, c, [v](const RunInfo&) { return v(); }, a, pic);
    };
    cell(
        0, [cur] { return Value(cur->name.left(35)); }, QString(), Qt::AlignLeft);
    cell(
        1, [cur] { return Value(int64_t(cur->tn)); }, QStringLiteral("@n5b"), Qt::AlignRight);
    cell(
        2, [cur] { return Value(dottedDate(cur->from)); }, QString(), Qt::AlignHCenter);
    cell(
        3, [cur] { return Value(dottedDate(cur->to)); }, QString(), Qt::AlignHCenter);
    cell(
        4, [cur] { return Value(int64_t(cur->calendarDays)); }, QStringLiteral("@n4b"), Qt::AlignRight);
    cell(
        5, [cur] { return Value(int64_t(cur->workingDays)); }, QStringLiteral("@n4b"), Qt::AlignRight);
    cell(
        6, [cur] { return Value(dottedDate(cur->yearFrom)); }, QString(), Qt::AlignHCenter);
    cell(
        7, [cur] { return Value(dottedDate(cur->yearTo)); }, QString(), Qt::AlignHCenter);
    cell(
        8, [cur] { return Value(int64_t(cur->position)); }, QStringLiteral("@n1"), Qt::AlignHCenter);
    // Column 9 gets no cell, leaving room for the signature. The index 0 is the one ATOST_GRAF_R
    // prints with detail(0).
    l.details[0] = d;
    return l;
}

}  // namespace

RunResult ATOST_GRAF_R(st::Context& ctx, Host& host, const ReportSession& s, const ScheduleReportParams& p) {
    // Declared ahead of the walk and the layout, which both refer to it for the whole run.
    ScheduleReportRow cur;
    ListWalk<ScheduleReportRow> walk(scheduleRows(ctx, p), [&cur](Engine& e, const ScheduleReportRow& r) {
        cur = r;
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 200;
    return runReport(host, walk, schedulesLayout(s, &cur), ro);
}

}  // namespace hr::vac
