/*
 * Reads the staff and family rows once and turns them into two results: export lines with every
 * child that passes the filter, and a printed list grouped by employee in which a child with a
 * repeated identity code appears once. M20_R_F1 decides whether a family row is listed, childLines
 * collects the rows and marks the repeats, and MAS20_R fills the export, lays out the bands and
 * runs the walk. The lines hold pointers into the rows read at the start, so those rows have to
 * outlive the whole run.
 */
#include "hr/reports/mas20_r.h"

#include "dialogs/values.h"
#include "hr/reports/layout.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <unordered_set>

namespace hr::reports {

using namespace rpt;

bool M20_R_F1(st::Context& ctx, const db::SEIMA_Rec& s, const StaffCard& z, const ChildrenChoice& c, int32_t today) {
    if (!(s.GR == "3") && !(s.GR == "4")) return false;
    // Both bounds are inclusive and 0 leaves that side open. A row without a birth date (GM 0)
    // passes while from is 0 but fails as soon as from is set.
    if (c.from != 0 && s.GM < c.from) return false;
    if (c.to != 0 && s.GM > c.to) return false;
    const int32_t left = usr::DARB_ATLEISTAS(z);
    if (left != 0 && left <= today) return false;
    if (z.NAUD_POZ != 0 || usr::NE_PERS_F1(z) == 1) return false;
    return usr::TAIS_RINK(ctx, z) != 0;
}

std::vector<ChildLine> childLines(st::Context& ctx, const StaffRows& rows, const ChildrenChoice& c, int32_t today) {
    ui::TableUse use(ctx.table<db::TAISEIL>());
    // The set keeps views, not copies, of the codes, so the family rows must stay in place while
    // the loop runs.
    std::unordered_set<std::string_view> printed;
    std::vector<ChildLine> out;
    for (const db::SEIMA_Rec& s : rows.family) {
        const StaffCard* z = rows.cardOf(s.TN);
        if (!z || !M20_R_F1(ctx, s, *z, c, today)) continue;
        ChildLine l;
        l.card = z;
        l.child = &s;
        l.relation = s.GR == "3" ? QStringLiteral("Sūnus") : QStringLiteral("Duktė");
        const std::string_view code = trimmedBytes(s.ASM_KOD);
        // insert gives true only for the first row with a code, so of two rows sharing one code
        // the earlier prints and the later gets printed = false. A row without a code keeps the
        // default true and is not compared, so such a child prints under both parents.
        if (!code.empty()) l.printed = printed.insert(code).second;
        out.push_back(l);
    }
    return out;
}

RunResult MAS20_R(st::Context& ctx, Host& host, const ReportSession& s, const ChildrenChoice& c) {
    const StaffRows rows = readStaff(ctx, N_FAMILY);
    const std::vector<ChildLine> all = childLines(ctx, rows, c, app::today());
    RefNames names(ctx);
    ExportRun out;
    out.line({QStringLiteral("DARBUOTOJŲ VAIKŲ SĄRAŠAS")});
    out.line({QStringLiteral("Gimę nuo"), dashed(c.from), QStringLiteral("iki"), dashed(c.to)});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Tab.Nr."), QStringLiteral("Darbuotojas"), QStringLiteral("Vaikas"),
              QStringLiteral("Giminystės ryšys"), QStringLiteral("Gimimo data"), QStringLiteral("Asmens kodas"),
              QStringLiteral("Padalinys")});
    // The export takes every line, while only the lines marked printed go on to the walk, so the
    // export can hold more rows than the report counts.
    std::vector<ChildLine> shown;
    for (const ChildLine& l : all) {
        out.line({QString::number(l.card->TN), l.card->PVT.str(), l.child->SN.str(), l.relation, dashed(l.child->GM),
                  l.child->ASM_KOD.str().trimmed(), names.name(2, l.card->ST)});
        if (l.printed) shown.push_back(l);
    }
    // The current record of the print. The walk's callback fills cur and unit before it calls
    // e.detail, and the group key and the field closures read them by reference, so changing that
    // order would print the previous child's data.
    ChildLine cur;
    QString unit;
    ListWalk<ChildLine> walk(std::move(shown), [&](Engine& e, const ChildLine& l) {
        cur = l;
        unit = names.name(2, l.card->ST);
        e.detail(0);
    });
    Layout l;
    l.title = kChildrenTitle;
    Band h = pageHead(s, QStringLiteral("DARBUOTOJŲ VAIKŲ SĄRAŠAS"), 7268);
    h.elements.push_back(text(0, 880, 7268, 170,
                              QStringLiteral("Gimę nuo: ") + dashed(c.from) + QStringLiteral("  iki: ") + dashed(c.to), kBody,
                              Qt::AlignHCenter));
    h.height = 1120;
    l.pageHeader = h;
    Group g;
    // While no line has been set the card is null, and the key is then 0 instead of a read through
    // the null pointer.
    g.key = [&cur] { return Value(int64_t(cur.card ? int(cur.card->TN) : 0)); };
    Band gh;
    gh.height = 420;
    gh.keepWithNext = true;
    gh.elements.push_back(field(
        0, 40, 500, 170, QStringLiteral("@n_5b"), [&cur](const RunInfo&) { return Value(int64_t(cur.card->TN)); }, kBold,
        Qt::AlignRight));
    gh.elements.push_back(field(
        600, 40, 3000, 170, QString(), [&cur](const RunInfo&) { return Value(cur.card->PVT.str()); }, kBold));
    gh.elements.push_back(field(
        3700, 40, 3500, 170, QString(), [&unit](const RunInfo&) { return Value(unit); }, kBody));
    // Index 0 is the child's name, which has no heading, so the loop over heads starts at 1. The
    // detail band uses the same four positions, which keeps the values under their headings.
    const int cols[] = {600, 3600, 4900, 6000};
    const char* const heads[] = {"", "Giminystės ryšys", "Gimimo data", "Asmens kodas"};
    for (int i = 1; i < 4; ++i) gh.elements.push_back(text(cols[i], 230, 1200, 170, QString::fromUtf8(heads[i]), kSmall));
    gh.elements.push_back(line(600, 410, 6668, 0));
    g.header = gh;
    Band gf;
    gf.height = 300;
    gf.elements.push_back(text(600, 40, 2500, 170, QStringLiteral("Viso vaikų pas darbuotoją:"), kBody));
    gf.elements.push_back(total(
        3100, 40, 600, 170, QStringLiteral("@n_6"), Tally::Count, Reset::Group, [](const RunInfo&) { return Value(int64_t(1)); },
        kBody));
    g.footer = gf;
    l.groups.push_back(std::move(g));
    Band d;
    d.height = 200;
    d.elements.push_back(field(
        cols[0], 15, 2900, 170, QString(), [&cur](const RunInfo&) { return Value(cur.child->SN.str()); }, kBody));
    d.elements.push_back(field(
        cols[1], 15, 1200, 170, QString(), [&cur](const RunInfo&) { return Value(cur.relation); }, kBody));
    d.elements.push_back(field(
        cols[2], 15, 1000, 170, QStringLiteral("@d10-b"), [&cur](const RunInfo&) { return Value(int64_t(cur.child->GM)); },
        kBody));
    d.elements.push_back(field(
        cols[3], 15, 1200, 170, QString(), [&cur](const RunInfo&) { return Value(cur.child->ASM_KOD.str().trimmed()); }, kBody));
    l.details[0] = d;
    Band sum;
    sum.height = 700;
    sum.elements.push_back(text(600, 60, 2500, 170, QStringLiteral("Viso įmonėje:"), kBold));
    // Adds 1 for a line and starts again only with a new report, unlike the group's total above.
    // As repeats were dropped before the walk, a child whose code stands under both parents counts
    // once here.
    sum.elements.push_back(total(
        3100, 60, 600, 170, QStringLiteral("@n_6"), Tally::Count, Reset::Report, [](const RunInfo&) { return Value(int64_t(1)); },
        kBold));
    sum.elements.push_back(text(0, 300, 7268, 340,
                                QStringLiteral("Norint išvengti to paties vaiko pasikartojimo, dirbant abiem tėvam toje pačioje "
                                               "įmonėje, prie vaikų reikia nurodyti asmens kodą."),
                                kSmall));
    l.summary = sum;
    RunOptions ro;
    ro.perCycle = 25;
    ro.tellEmpty = true;
    // The export lines were collected before the walk began; committing them is left to this hook,
    // which refers to the local out and therefore must run before MAS20_R returns.
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), ro);
}

}  // namespace hr::reports
