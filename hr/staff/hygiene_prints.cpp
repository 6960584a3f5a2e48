/*
 * Gathers the hygiene booklet list in memory, then prints it and collects the same rows for export
 * in one walk. hygieneLines reads booklets and insured periods into maps by staff number, passes
 * the cards through the selection and the employment test, and sorts what is left. ZMHIG_R builds
 * the page bands first; their cells read a few local variables by reference, and the walk fills
 * these before it asks for a band. The export is committed after the walk.
 */
#include "hr/staff/hygiene_prints.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/employees/filters.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "storage/lookups.h"
#include "tables/payroll.h"
#include "ui/checkopen.h"

#include <algorithm>
#include <unordered_map>

namespace hr::staff {

using namespace rpt;

std::vector<HygieneLine> hygieneLines(st::Context& ctx, const HygieneParams& p) {
    std::vector<HygieneLine> out;
    // Each table once: every employee's first booklet valid on the date, in
    // key order, the insured periods, then the cards.
    std::unordered_map<int, db::ZMHIG_Rec> valid;
    auto& h = ctx.table<db::ZMHIG>();
    h.clear();
    h.set(db::ZMHIG::TN_KEY);
    // try_emplace leaves an entry already present, so of two booklets covering the date the
    // earlier in key order stays. A booklet checked on day 100 with the next check on day 465
    // counts on day 465 but not on day 466.
    while (h.next())
        if (validOn(h.rec.A_DATA, h.rec.B_DATA, p.date)) valid.try_emplace(int(h.rec.TN), h.rec);
    ctx.error().clear();
    // The employment test's insured periods, for the employees whose cards
    // do not say so themselves.
    std::unordered_map<int, std::vector<db::SODRA2_Rec>> insured;
    {
        // The caller opens the cards and booklets but not this table, so it is opened here for the
        // length of the block. If that fails, the map stays empty and the employment test rests on
        // the card alone.
        ui::TableUse periods(ctx.table<db::SODRA2>(), 0);
        auto& s = ctx.table<db::SODRA2>();
        s.clear();
        s.set(-1);
        // Only a row with both the staff number and ATL_DATA zero is dropped; one of them set is
        // enough to keep it.
        while (periods.ok() && s.next())
            if (s.rec.TN != 0 || s.rec.ATL_DATA != 0) insured[s.rec.TN].push_back(s.rec);
        ctx.error().clear();
    }
    // The card decides first. The insured periods are consulted just when it says no, and one
    // period covering the date is enough.
    const auto employed = [&insured, &p](const db::ZM01D_Rec& card) {
        if (emp::employedByCard(card, p.date)) return true;
        auto it = insured.find(card.TN);
        if (it == insured.end()) return false;
        return std::any_of(it->second.begin(), it->second.end(),
                           [&p](const db::SODRA2_Rec& s) { return emp::insuredOn(s, p.date); });
    };
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.set(db::ZM01D::TN_KEY);
    while (z.next()) {
        if (z.rec.NAUD_POZ == 1) continue;
        // A reference to the table's own record, which the next read refills, so the values wanted
        // later are copied into the line.
        const db::ZM01D_Rec& card = z.rec;
        auto it = valid.find(card.TN);
        // Selection 0 drops employees who have a valid booklet, 1 drops those who have none, and
        // any other value lets both through.
        if ((p.selection == 0 && it != valid.end()) || (p.selection == 1 && it == valid.end())) continue;
        if (!employed(card)) continue;
        HygieneLine l;
        l.tn = card.TN;
        l.name = card.PVT.str();
        l.unit = card.ST;
        l.position = card.PAR;
        // Without a valid booklet both dates keep their 0, which prints as blank and sorts ahead
        // of real dates when ordering by next check.
        if (it != valid.end()) {
            l.checked = it->second.A_DATA;
            l.next = it->second.B_DATA;
        }
        out.push_back(std::move(l));
    }
    ctx.error().clear();
    // The staff number settles equal names, so namesakes come out in a fixed order. The unit and
    // next check orders fall back on this too.
    auto byName = [](const HygieneLine& a, const HygieneLine& b) { return a.name != b.name ? a.name < b.name : a.tn < b.tn; };
    // Order 0 has no sort of its own: the cards were read by TN_KEY and the lines are already in
    // that order.
    if (p.sort == 1) std::stable_sort(out.begin(), out.end(), byName);
    if (p.sort == 2)
        std::stable_sort(out.begin(), out.end(), [&](const HygieneLine& a, const HygieneLine& b) {
            // This must keep a unit's employees together, since ZMHIG_R prints a unit line
            // whenever the unit changes from one line to the next.
            return a.unit != b.unit ? a.unit < b.unit : byName(a, b);
        });
    if (p.sort == 3)
        std::stable_sort(out.begin(), out.end(), [&](const HygieneLine& a, const HygieneLine& b) {
            return a.next != b.next ? a.next < b.next : byName(a, b);
        });
    return out;
}

RunResult ZMHIG_R(st::Context& ctx, Host& host, const ReportSession& s, const HygieneParams& p) {
    // Held until the function returns, so the tables stay open while the walk looks up names
    // during printing.
    ui::TableUses uses{ctx.table<db::ZM01D>(), ctx.table<db::ZMHIG>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) return {};
    std::vector<HygieneLine> lines = hygieneLines(ctx, p);
    // Leaves before the export object exists, so an empty selection exports nothing, not even the
    // headings.
    if (lines.empty()) {
        host.nothingToPrint();
        RunResult r;
        r.empty = true;
        return r;
    }
    const QString dotted = QStringLiteral("@d10.");
    ExportRun out;
    out.line({QStringLiteral("Asmens higienos knygelės")});
    out.line({QStringLiteral(" ")});
    // The five headings stand in the order of the five values the walk sends for an employee;
    // change both together.
    out.line({QStringLiteral("Tab.Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Pareigos"),
              QStringLiteral("Patikrinimo data"), QStringLiteral("Kito tikrinimo data")});
    const FontSpec small = font(QStringLiteral("Times New Roman"), 8);
    const FontSpec body = font(QStringLiteral("Arial"), 9);
    Layout l;
    l.title = kHygieneTitle;
    Band h;
    // The offset follows the index, so an empty second company line leaves its gap and the third
    // still prints at 340.
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, 170 * i, 4500, 170, s.company[i], small));
    h.elements.push_back(field(
        5000, 0, 2021, 170, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapis Nr.: ") + QString::number(i.page)); }, small,
        Qt::AlignRight));
    h.elements.push_back(text(0, 600, 7021, 260, QStringLiteral("ASMENS HIGIENOS KNYGELĖS"),
                              font(QStringLiteral("Arial"), 12, true), Qt::AlignHCenter));
    const QString when = fm::dateText(p.date, dotted);
    // Any value but 0 and 1 reads as all employees, matching the filter in hygieneLines.
    const QString selection =
        p.selection == 0   ? QStringLiteral(" Darbuotojai neturintys galiojančios asmens higienos knygelės datai: ") + when
        : p.selection == 1 ? QStringLiteral(" Darbuotojai turintys galiojančias asmens higienos knygeles datai: ") + when
                           : QStringLiteral(" Visi darbuotojai");
    h.elements.push_back(text(521, 900, 6500, 200, selection, body));
    const RuledTable t({0, 720, 3000, 5167, 6083, 7021}, {20, 20, 170, font(QStringLiteral("Arial"), 8, true), Qt::AlignHCenter},
                       {30, 20, 180, body});
    h.height = 1150 + t.head(h, 1150, 380,
                             {QStringLiteral("Tab. Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Pareigos"),
                              QStringLiteral("Patikrinimo\ndata"), QStringLiteral("Kito tikrinimo\ndata")});
    l.pageHeader = h;
    // The cells below capture these variables by reference and read them when a band prints. They
    // must outlive runReport and be filled before e.detail is called.
    HygieneLine cur;
    QString position;
    Band d = t.row(220);
    t.cell(
        d, 0, [&cur](const RunInfo&) { return Value(int64_t(cur.tn)); }, Qt::AlignRight, QStringLiteral("@n_5B"));
    t.cell(d, 1, [&cur](const RunInfo&) { return Value(cur.name); });
    t.cell(d, 2, [&position](const RunInfo&) { return Value(position); });
    t.cell(
        d, 3, [&cur](const RunInfo&) { return Value(int64_t(cur.checked)); }, Qt::AlignHCenter, QStringLiteral("@d10.b"));
    t.cell(
        d, 4, [&cur](const RunInfo&) { return Value(int64_t(cur.next)); }, Qt::AlignHCenter, QStringLiteral("@d10.b"));
    l.details[0] = d;
    // The unit's line before its first employee, when sorted by unit.
    QString unitName;
    Band u;
    u.elements.push_back(text(1083, 30, 800, 200, QStringLiteral("Padalinys"), body));
    // Unit 0 shows no number here; the walk gives it a wording in place of a name.
    u.elements.push_back(field(
        1883, 30, 600, 200, QString(), [&cur](const RunInfo&) { return Value(cur.unit ? QString::number(cur.unit) : QString()); },
        body, Qt::AlignRight));
    u.elements.push_back(field(
        2531, 30, 4400, 200, QString(), [&unitName](const RunInfo&) { return Value(unitName); }, body));
    u.height = 260;
    l.details[1] = u;
    st::LookupCache names;
    st::LookupScope armed(ctx, names);
    // A start value unlike unit 0, so that employees without a unit get their heading too. Units
    // 0, 0, 5 give a heading before the first and the third line.
    int lastUnit = INT32_MIN;
    ListWalk<HygieneLine> walk(std::move(lines), [&](Engine& e, const HygieneLine& line) {
        cur = line;
        // The unit line goes to print alone; the export has no row for it. The name is set before
        // the band is asked for, because the band reads it then.
        if (p.sort == 2 && line.unit != lastUnit) {
            lastUnit = line.unit;
            unitName = line.unit ? app::rclip(dlg::PAVADIN(ctx, 2, line.unit)) : QStringLiteral("* Nenurodytas *");
            e.detail(1);
        }
        position = app::rclip(dlg::PAVADIN(ctx, 33, line.position));
        // A zero date goes out empty, as it prints.
        out.line(
            {QString::number(line.tn), line.name, position, fm::dateText(line.checked, dotted), fm::dateText(line.next, dotted)});
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 200;
    o.tellEmpty = true;
    // Captures the export by reference; it is a local declared above and lives until runReport has
    // returned.
    o.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), o);
}

}  // namespace hr::staff
