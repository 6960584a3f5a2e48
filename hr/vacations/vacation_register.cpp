/*
 * Gathers the vacations that touch a period, for one employee, one unit or everyone, and prints
 * them as a register with day counts, writing the same rows to an export. SURINKIMAS reads the
 * cards first and then only keeps vacations of those cards, adds the calendar and working days and
 * sorts by name and type. ATOST_ZIN_R walks the finished rows, copying each into a Current that
 * the layout's fields read through a pointer. The choices come from the shared hr::state() through
 * RegisterParams.
 */
#include "hr/vacations/vacation_register.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/calendar/atost.h"
#include "hr/core/state.h"
#include "hr/register/card_rows.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/employees.h"
#include "ui/checkopen.h"

#include <algorithm>
#include <unordered_map>

namespace hr::vac {

using namespace rpt;

// Here the choice of every type is a flag of its own, VISI_TIPAI, and type matters only when that
// flag is zero. store() must stay the mirror of this.
RegisterParams RegisterParams::current() {
    RegisterParams p;
    p.from = hr::state().MIN_D1;
    p.to = hr::state().MIN_D2;
    p.unit = hr::state().P_ST;
    p.tn = hr::state().ZM0_TN;
    p.allTypes = hr::state().VISI_TIPAI != 0;
    p.type = hr::state().AT_TIP;
    return p;
}

// AT_TIP is also the type choice of the vacation lists, so storing the register's parameters
// changes what ListParams::current() reads next.
void RegisterParams::store() const {
    hr::state().MIN_D1 = from;
    hr::state().MIN_D2 = to;
    hr::state().P_ST = unit;
    hr::state().ZM0_TN = tn;
    hr::state().VISI_TIPAI = allTypes ? 1 : 0;
    hr::state().AT_TIP = type;
}

// Works in four steps: the names of the chosen cards, the vacations that match them, the day
// counts, then the order. The card map is also the unit filter, since a vacation whose staff
// number isn't in it is dropped.
std::vector<RegisterRow> SURINKIMAS(st::Context& ctx, const RegisterParams& p) {
    struct Card {
        QString name;
    };
    std::unordered_map<int, Card> cards;
    {
        auto& z = ctx.table<db::ZM01D>();
        ui::TableUse use(z, 1);
        z.clear();
        z.rec.TN = int16_t(p.tn);
        // For one employee the walk starts at his staff number, put in the record after clear(),
        // and ends at the first other number. For everyone it covers the whole key.
        if (p.tn != 0) z.setFrom(db::ZM01D::TN_KEY);
        else z.set(db::ZM01D::TN_KEY);
        while (z.next()) {
            if (p.tn != 0 && z.rec.TN != p.tn) break;
            if (p.unit != 0 && z.rec.ST != p.unit) continue;
            cards[z.rec.TN] = {z.rec.PVT.str().left(32)};
        }
        ctx.error().clear();
    }
    std::vector<db::ATOST_Rec> found;
    {
        auto& a = ctx.table<db::ATOST>();
        ui::TableUse use(a, 1);
        a.clear();
        a.rec.TN = int16_t(p.tn);
        if (p.tn != 0) a.setFrom(db::ATOST::TN_KEY);
        else a.set(db::ATOST::TN_KEY);
        while (a.next()) {
            const db::ATOST_Rec& r = a.rec;
            if (p.tn != 0 && r.TN != p.tn) break;
            // This skips and doesn't stop, because the walk may go on to another employee whose
            // vacations start earlier.
            if (r.APR > p.to || !cards.count(r.TN)) continue;
            if (!p.allTypes && r.TIPAS != p.type) continue;
            const int32_t e = vacationEnd(r);
            // The three cases are a start inside the period, an end inside it, and a vacation
            // around all of it. For days 10 to 20, a vacation of 15 to 30 meets the first, 5 to 12
            // the second and 5 to 30 the third, while 1 to 9 meets none.
            const bool overlaps =
                (r.APR >= p.from && r.APR <= p.to) || (e >= p.from && e <= p.to) || (r.APR < p.from && e > p.to);
            if (overlaps) found.push_back(r);
        }
        ctx.error().clear();
    }
    // Finds the span of the found vacations, with zero in first meaning none yet. The period
    // itself won't do for the holidays, as vacations are counted whole: for days 10 to 20, a
    // vacation of 5 to 25 needs the holidays from 5 to 25.
    int32_t first = 0, last = 0;
    for (const db::ATOST_Rec& r : found) {
        if (first == 0 || r.APR < first) first = r.APR;
        last = std::max(last, vacationEnd(r));
    }
    // With nothing found there is no span to read, so the holiday table isn't asked.
    const Holidays h = found.empty() ? Holidays{} : readHolidays(ctx, first, last);
    std::vector<RegisterRow> rows;
    rows.reserve(found.size());
    for (const db::ATOST_Rec& r : found) {
        RegisterRow q;
        q.tn = r.TN;
        q.name = cards[r.TN].name;
        // Positions are stored from zero and shown from one, so ET_NR 0 prints as 1. A vacation of
        // all positions prints V.
        q.position = r.ET_NR == kAllPositions ? QStringLiteral("V") : QString::number(int(r.ET_NR) + 1);
        q.type = r.TIPAS;
        q.from = r.APR;
        // The real last day, so an interrupted vacation is counted to its interruption. Both ends
        // count: from day 1 to day 10 is 10 days before holidays are taken off.
        q.to = vacationEnd(r);
        // Childcare leave keeps its holidays.
        q.calendarDays = r.TIPAS == kChildcareLeave ? int(q.to - q.from + 1) : reg::daysWithoutHolidays(q.from, q.to, h.days);
        // The working days are taken from the vacation as stored and not counted again here.
        q.workingDays = r.PAG;
        rows.push_back(q);
    }
    // Sorts indexes and not rows: the key is the upper-case name in code page 1257 bytes, equal
    // names go by type, and what is still equal keeps the order read. The comparison looks into
    // rows, so they must stay untouched until the sort is done.
    std::vector<std::pair<QByteArray, size_t>> order;
    order.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) order.emplace_back(st::toCp1257(dlg::upper1257(rows[i].name)), i);
    std::stable_sort(order.begin(), order.end(), [&rows](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return rows[a.second].type < rows[b.second].type;
    });
    std::vector<RegisterRow> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once in order, so no row is moved from twice.
    for (const auto& o : order) sorted.push_back(std::move(rows[o.second]));
    return sorted;
}

namespace {

const FontSpec kBody = font(QStringLiteral("Arial"), 9);
const FontSpec kNarrow = font(QStringLiteral("Arial Narrow"), 9);
const FontSpec kHead = font(QStringLiteral("Arial"), 9, true);

// The row being printed with its type's name. It must be filled before e.detail(0) and outlive the
// run, as the layout keeps a pointer to it.
struct Current {
    RegisterRow row;
    QString typeName;
};

// Nine column edges make eight columns, numbered 0 to 7 in the cells below. The totals in the
// footer take their places from the same edges, so a changed width moves them too.
Layout registerLayout(const ReportSession& s, const RegisterParams& p, const Current* cur) {
    Layout l;
    l.title = kRegisterTitle;
    l.landscape = true;
    const RuledTable t({0, 700, 3600, 3950, 6800, 7900, 9000, 9800, 10600}, {30, 100, 190, kHead, Qt::AlignHCenter},
                       {30, 10, 190, kNarrow}, 10);
    Band h;
    FontSpec small = kBody;
    small.italic = true;
    small.points = 8;
    h.elements.push_back(text(0, 0, 6000, 180, s.company[0], small));
    h.elements.push_back(text(0, 180, 6000, 180, s.company[1], kBody));
    h.elements.push_back(text(0, 360, 6000, 180, s.company[2], kBody));
    h.elements.push_back(field(
        7600, 0, 3000, 180, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr. ") + QString::number(i.page)); }, kBody,
        Qt::AlignRight));
    const QString started =
        dottedDate(st::dayNumber(s.printed.date())) + QLatin1Char(' ') + s.printed.time().toString(QStringLiteral("HH:mm"));
    h.elements.push_back(text(7600, 180, 3000, 180, started, kBody, Qt::AlignRight));
    h.elements.push_back(text(0, 600, t.right(), 260, QStringLiteral("Atostogų žiniaraštis"),
                              font(QStringLiteral("Arial"), 12, true), Qt::AlignHCenter));
    h.elements.push_back(
        text(0, 880, t.right(), 200, dottedDate(p.from) + QStringLiteral(" - ") + dottedDate(p.to), kBody, Qt::AlignHCenter));
    // The unit's number is shown without a name, and nothing when no unit is chosen.
    h.elements.push_back(text(0, 1100, 3000, 200, p.unit ? QString::number(p.unit) : QString(), kBody));
    const int top = 1350, hh = 400;
    h.height = top + t.head(h, top, hh,
                            {QStringLiteral("Tab.Nr."), QStringLiteral("Darbuotojas"), QStringLiteral("Et."),
                             QStringLiteral("Atostogų tipas"), QStringLiteral("Pradžia"), QStringLiteral("Pabaiga")});
    // The days' captions in two lines.
    CellText days = t.captions;
    // Columns 6 and 7 lie beyond the six captions given to t.head, so they are drawn here: "Kal."
    // or "Darb." at 10 and "dienos" under it at 200.
    for (int c = 6; c < 8; ++c) {
        days.y = 10;
        t.caption(h, c, c + 1, top, c == 6 ? QStringLiteral("Kal.") : QStringLiteral("Darb."), days);
        days.y = 200;
        t.caption(h, c, c + 1, top, QStringLiteral("dienos"), days);
    }
    l.pageHeader = h;

    Band d = t.row(210);
    // Wraps a getter without arguments into the form t.cell takes. The getter is captured by value
    // because it is called during printing, long after this helper has returned.
    auto cell = [&](int c, std::function<Value()> v, const QString& pic, Qt::Alignment a) {
        t.cell(
            d, c, [v](const RunInfo&) { return v(); }, a, pic);
    };
    cell(
        0, [cur] { return Value(int64_t(cur->row.tn)); }, QStringLiteral("@n5b"), Qt::AlignRight);
    cell(
        1, [cur] { return Value(cur->row.name); }, QString(), Qt::AlignLeft);
    cell(
        2, [cur] { return Value(cur->row.position); }, QString(), Qt::AlignHCenter);
    cell(
        3, [cur] { return Value(cur->typeName.left(40)); }, QString(), Qt::AlignLeft);
    cell(
        4, [cur] { return Value(dottedDate(cur->row.from)); }, QString(), Qt::AlignHCenter);
    cell(
        5, [cur] { return Value(dottedDate(cur->row.to)); }, QString(), Qt::AlignHCenter);
    cell(
        6, [cur] { return Value(int64_t(cur->row.calendarDays)); }, QStringLiteral("@n5b"), Qt::AlignRight);
    cell(
        7, [cur] { return Value(int64_t(cur->row.workingDays)); }, QStringLiteral("@n5b"), Qt::AlignRight);
    l.details[0] = d;

    Band f;
    f.height = 260;
    f.elements.push_back(
        text(t.left(5), 30, t.right(5) - t.left(5) - 60, 200, QStringLiteral("Iš viso:"), kHead, Qt::AlignRight));
    // Both sums start again on each page, so the footer gives the days of that page's rows and not
    // a running total.
    f.elements.push_back(total(
        t.left(6) + 30, 30, t.right(6) - t.left(6) - 60, 200, QStringLiteral("@n7b"), Tally::Sum, Reset::Page,
        [cur](const RunInfo&) { return Value(int64_t(cur->row.calendarDays)); }, kHead));
    f.elements.push_back(total(
        t.left(7) + 30, 30, t.right(7) - t.left(7) - 60, 200, QStringLiteral("@n7b"), Tally::Sum, Reset::Page,
        [cur](const RunInfo&) { return Value(int64_t(cur->row.workingDays)); }, kHead));
    l.pageFooter = f;
    return l;
}

}  // namespace

// Rows and type names are read before the run starts. The callback fills cur, writes the export
// line and prints the row, in that order; the export gets the whole type name, the page its first
// 40 characters.
RunResult ATOST_ZIN_R(st::Context& ctx, Host& host, const ReportSession& s, const RegisterParams& p) {
    std::vector<RegisterRow> rows = SURINKIMAS(ctx, p);
    const TypeRows types = readTypes(ctx);
    ExportRun out;
    out.line({QStringLiteral("Atostogų žiniaraštis")});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Tab.Nr."), QStringLiteral("Darbuotojas"), QStringLiteral("Et."), QStringLiteral("Atostogų tipas"),
              QStringLiteral("Pradžia"), QStringLiteral("Pabaiga"), QStringLiteral("Kal. dienos"),
              QStringLiteral("Darb. dienos")});
    Current cur;
    ListWalk<RegisterRow> walk(std::move(rows), [&](Engine& e, const RegisterRow& r) {
        cur.row = r;
        cur.typeName = app::rclip(typeRow(types, r.type).PAV.str());
        out.line({QString::number(r.tn), r.name, r.position, cur.typeName, dottedDate(r.from), dottedDate(r.to),
                  QString::number(r.calendarDays), QString::number(r.workingDays)});
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 200;
    // The export is committed once the walk is over, and an empty register commits its headings by
    // the separate call after the run.
    ro.afterWalk = [&out] { out.commit(); };
    RunResult r = runReport(host, walk, registerLayout(s, p, &cur), ro);
    if (r.empty) out.commit();
    return r;
}

}  // namespace hr::vac
