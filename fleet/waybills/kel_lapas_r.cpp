/*
 * Prints a driver's month as a simple list of trips, and reads and stores the approver whose
 * position and name close it. simpleWaybillReport fills a Printed with the fixed texts, lets
 * simpleLayout build bands that point back to it, then walks the lines from simpleWaybillLines,
 * moving the current line before each detail. The order by vehicle matters: the layout's group
 * breaks whenever the vehicle changes, giving each its own pages, total and signatures. Lookups of
 * vehicles and approver are optional and leave blanks when they find nothing.
 */
#include "fleet/waybills/kel_lapas_r.h"

#include "dialogs/helpers.h"
#include "fleet/waybills/waybill_print_job.h"
#include "storage/errors.h"
#include "storage/run.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace fleet {

namespace {

// A code of the settings that does not fit a code reads as 0.
int16_t codeOf(int32_t v) { return v >= -32768 && v <= 32767 ? int16_t(v) : int16_t(0); }

}  // namespace

Approver readApprover(st::Context& ctx) {
    // The braces fill Approver in the order of its fields, position first and name second. Both
    // have the same type, so the compiler would not notice a swap.
    return {codeOf(readWaybillIni(ctx, kIniApproverPosition)), codeOf(readWaybillIni(ctx, kIniApprover))};
}

void writeApprover(st::Context& ctx, const Approver& a) {
    writeWaybillIni(ctx, kIniApprover, a.PAV_KOD1);
    writeWaybillIni(ctx, kIniApproverPosition, a.PAR_KOD1);
}

QString dayText(int first, int last) {
    // Parsed once and kept, as this function is called for every line.
    static const rpt::Picture day = rpt::Picture::parse(QStringLiteral("@n2"));
    QString t = rpt::format(day, rpt::val(first));
    // Only 0 means that there is no last day. A last day equal to the first is still printed as a
    // span, so 3 and 3 give " 3 -  3".
    if (last != 0) t += QStringLiteral(" - ") + rpt::format(day, rpt::val(last));
    return t;
}

QString waybillPeriodText(int year, int month) {
    return rpt::format(QStringLiteral("@n_4"), rpt::val(year)) + QStringLiteral(" m.  ") +
           dlg::MEN_ZOD(QString::number(month), 0).trimmed() + QStringLiteral(" mėn.");
}

std::vector<SimpleWaybillLine> simpleWaybillLines(st::Context& ctx, const db::F44A_Rec& month) {
    auto& b = ctx.table<db::F44B>();
    auto& a = ctx.table<db::AUT>();
    ui::TableUse useLines(b, 1), useVehicles(a, 1);
    std::vector<SimpleWaybillLine> out;
    // Without the line table there is nothing to print. The vehicle table is not checked here, as
    // it only supplies a text.
    if (!useLines.ok()) return out;
    st::Run run(ctx);
    const int16_t year = month.MT, tn = month.TN;
    const uint8_t m = month.M;
    // Clearing first leaves the rest of the key at its lowest, so that setting year, month and
    // driver starts the read at the first line of that month.
    b.clear();
    b.rec.MT = year;
    b.rec.M = m;
    b.rec.TN = tn;
    b.setFrom(db::F44B::INV_KEY);
    std::set<int32_t> vehicles;
    // The read follows the key's order and stops at the first record of another year, month or
    // driver. This works because those three lead the key.
    while (b.next() && b.rec.MT == year && b.rec.M == m && b.rec.TN == tn) {
        SimpleWaybillLine l;
        l.INV = b.rec.INV;
        l.NR = b.rec.NR;
        l.AR = b.rec.AR;
        l.MARSR_LAIK = dayText(b.rec.D, b.rec.D1);
        l.MARSRUT = b.rec.MARSRUT.str();
        vehicles.insert(l.INV);
        out.push_back(std::move(l));
    }
    ui::walkEnded(ctx, QString());
    if (out.empty()) return out;
    // A driver's month has a vehicle or two: each is read by its number.
    std::unordered_map<int32_t, QString> texts;
    if (a.isOpen()) {
        for (int32_t inv : vehicles) {
            a.clear();
            a.rec.INV = inv;
            // A vehicle that is not found gets no entry, and its lines keep an empty AUTOMOBILIS.
            // The cut to 40 matches the "@s40" field in the page head.
            if (a.get(db::AUT::INV_KEY)) texts.emplace(inv, (a.rec.MAR.str() + QLatin1Char(' ') + a.rec.VALN.str()).left(40));
        }
        // A missing vehicle is no failure of the printout, so the error left by the lookups is
        // dropped.
        ctx.error().clear();
    }
    for (SimpleWaybillLine& l : out)
        if (auto it = texts.find(l.INV); it != texts.end()) l.AUTOMOBILIS = it->second;
    // The group in simpleLayout compares neighbouring lines only, so a vehicle whose lines were
    // scattered would get several pages and partial totals. Lines with equal numbers keep the
    // order in which they were read.
    std::stable_sort(out.begin(), out.end(), [](const SimpleWaybillLine& x, const SimpleWaybillLine& y) {
        return x.INV != y.INV ? x.INV < y.INV : x.NR < y.NR;
    });
    return out;
}

namespace {

using namespace rpt;

FontSpec italic(double points) {
    FontSpec f = font(QStringLiteral("Arial"), points);
    f.italic = true;
    return f;
}
const FontSpec kHeadCell = font(QStringLiteral("Arial Narrow"), 9, true);
const FontSpec kCell = font(QStringLiteral("Arial Narrow"), 9);
const FontSpec kRun = font(QStringLiteral("Arial Narrow"), 10);
const FontSpec kLabel = font(QStringLiteral("Arial"), 9);
const FontSpec kBold = font(QStringLiteral("Arial"), 9, true);

struct Col {
    int x, w;
};
// The columns join without gaps and end at 5760 + 1000 = 6760, which is kWidth.
constexpr Col cDays{0, 1200}, cRoute{1200, 4560}, cRun{5760, 1000};
constexpr int kWidth = 6760, kRow = 208;

struct Printed {
    // Moves with every printed line, whereas the texts below are set once before the layout is
    // built.
    const SimpleWaybillLine* line = nullptr;
    QString driver, period, PR1, PV1;
};

// A signature rule with its caption below it.
void signature(Band& b, int x, int y, int w) {
    b.elements.push_back(line(x, y, w, 0, 8));
    b.elements.push_back(
        text(x, y + 20, w, 150, QStringLiteral("(parašas)"), font(QStringLiteral("Arial"), 8), Qt::AlignHCenter));
}

// Copies driver, period, PR1 and PV1 into fixed text at once, so they must be filled before this
// call. Only line is read later, through p, which has to outlive the run.
Layout simpleLayout(const ReportSession& s, const Printed* p) {
    Layout l;
    l.title = kWaybillTitle;
    l.marginLeft = 1242;
    l.marginTop = 250;
    l.marginRight = 8268 - 1242 - kWidth;
    Band h;
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, i * 170, 4000, 170, s.company[i].left(45), italic(8)));
    h.elements.push_back(field(
        4500, 0, kWidth - 4500, 170, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr.: ") + format(QStringLiteral("@n_4"), val(i.page))); },
        italic(8), Qt::AlignRight));
    h.elements.push_back(text(0, 520, kWidth, 260, QStringLiteral("Automobilio kelionės lapas"),
                              font(QStringLiteral("Arial"), 12, true), Qt::AlignHCenter));
    h.elements.push_back(text(0, 790, kWidth, 190, p->period, font(QStringLiteral("Arial"), 9), Qt::AlignHCenter));
    h.elements.push_back(text(0, 960, 1100, 190, QStringLiteral("Vairuotojas:"), kLabel));
    h.elements.push_back(text(1150, 960, 4000, 190, p->driver, kBold));
    h.elements.push_back(text(0, 1130, 1100, 190, QStringLiteral("Automobilis:"), kLabel));
    // The check for a null line lets the page head be evaluated before any line is current. The
    // detail fields and the group key have no such check and rely on the walk.
    h.elements.push_back(field(
        1150, 1130, 4000, 190, QStringLiteral("@s40"),
        [p](const RunInfo&) { return Value(p->line ? p->line->AUTOMOBILIS : QString()); }, kBold));
    for (auto [c, t] : {std::pair{cDays, "Laikotarpis (d.)"}, {cRoute, "Maršrutas"}, {cRun, "Rida (km)"}}) {
        h.elements.push_back(box(c.x, 1330, c.w, 170));
        h.elements.push_back(text(c.x + 20, 1345, c.w - 40, 140, QString::fromUtf8(t), kHeadCell, Qt::AlignHCenter));
    }
    // The heading boxes end at 1330 + 170 = 1500, which leaves 8 before the first row.
    h.height = 1508;
    l.pageHeader = h;

    Band d;
    d.height = kRow;
    for (Col c : {cDays, cRoute, cRun}) d.elements.push_back(box(c.x, 0, c.w, kRow));
    d.elements.push_back(field(
        cDays.x, 10, cDays.w, kRow - 20, QStringLiteral("@s8"), [p](const RunInfo&) { return Value(p->line->MARSR_LAIK); }, kCell,
        Qt::AlignHCenter));
    d.elements.push_back(field(
        cRoute.x + 40, 10, cRoute.w - 80, kRow - 20, QStringLiteral("@s55"),
        [p](const RunInfo&) { return Value(p->line->MARSRUT); }, kCell));
    d.elements.push_back(field(
        cRun.x + 20, 10, cRun.w - 60, kRow - 20, QStringLiteral("@n_6B"),
        [p](const RunInfo&) { return Value(int64_t(p->line->AR)); }, kRun, Qt::AlignRight));
    l.details[0] = d;

    // Each vehicle starts a page, so the page's head names the vehicle of
    // every line below it.
    Group g;
    g.key = [p] { return Value(int64_t(p->line->INV)); };
    g.pageBreakAfterFooter = true;
    Band f;
    f.height = 1354;
    f.elements.push_back(text(cRoute.x, 20, cRoute.w - 80, 190, QStringLiteral("Iš viso:"), kBold, Qt::AlignRight));
    f.elements.push_back(box(cRun.x, 0, cRun.w, kRow + 20));
    // Sums the same field that the detail shows and starts again with each vehicle.
    f.elements.push_back(total(
        cRun.x + 20, 20, cRun.w - 60, kRow - 20, QStringLiteral("@n_6B"), Tally::Sum, Reset::Group,
        [p](const RunInfo&) { return Value(int64_t(p->line->AR)); }, kRun));
    f.elements.push_back(text(0, 500, 1100, 190, QStringLiteral("Vairuotojas:"), kLabel));
    f.elements.push_back(text(1150, 500, 2600, 190, p->driver, kBold));
    signature(f, 4000, 690, 2000);
    f.elements.push_back(text(0, 950, 1100, 190, QStringLiteral("Tvirtinu:"), kLabel));
    signature(f, 1150, 1140, 2000);
    f.elements.push_back(text(3500, 940, 3260, 190, p->PR1, kBold));
    f.elements.push_back(text(3500, 1130, 3260, 190, p->PV1, kBold));
    g.footer = f;
    l.groups.push_back(g);
    return l;
}

}  // namespace

rpt::RunResult simpleWaybillReport(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::F44A_Rec& month,
                                   const Approver& approver) {
    Printed p;
    p.driver = month.PVT.str();
    p.period = waybillPeriodText(month.MT, month.M);
    {
        // The inner block limits the use of the list table to these two lookups.
        ui::TableUse lists(ctx.table<db::PAVAD>(), 0);
        p.PR1 = dlg::PAVADIN(ctx, 37, approver.PAR_KOD1);
        p.PV1 = dlg::PAVADIN(ctx, 38, approver.PAV_KOD1);
        // A code that the list lacks prints as blank, so its error must not stay behind for the
        // report.
        ctx.error().clear();
    }
    ListWalk<SimpleWaybillLine> walk(simpleWaybillLines(ctx, month), [&p](Engine& e, const SimpleWaybillLine& l) {
        // Set before the detail, because the group key, the page head and the row all read the
        // vehicle and the texts from it.
        p.line = &l;
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 25;
    return runReport(host, walk, simpleLayout(s, &p), o);
}

}  // namespace fleet
