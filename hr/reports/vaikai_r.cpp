/*
 * Prints two lists of employees' children. Each report reads the cards and family rows with
 * readStaff, lets passing and youngChild pick the children, narrows and sorts them, and hands the
 * result to a ListWalk. For each child the walk's handler copies it into `cur` and then asks for
 * the detail band, whose cells read `cur` by reference. A YoungChild holds pointers into the
 * StaffRows, so those rows must live until the run ends.
 */
#include "hr/reports/vaikai_r.h"

#include "dialogs/values.h"
#include "hr/reports/ages.h"
#include "hr/reports/layout.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <algorithm>
#include <unordered_set>

namespace hr::reports {

using namespace rpt;

namespace {

// The children of `rows` that pass the tests, in the family key's order.
std::vector<YoungChild> passing(st::Context& ctx, const StaffRows& rows, const YoungChildrenChoice& c) {
    ui::TableUse use(ctx.table<db::TAISEIL>());
    std::vector<YoungChild> out;
    for (const db::SEIMA_Rec& s : rows.family) {
        const StaffCard* z = rows.cardOf(s.TN);
        // A family row whose staff number has no card is dropped, so later code can use the card
        // without a null test.
        if (!z || !youngChild(ctx, s, *z, c.date, c.limit)) continue;
        YoungChild y;
        // Both pointers lead into `rows`, which must stay unchanged while the children are in use.
        y.card = z;
        y.child = &s;
        y.parent = s.PVT.isBlank() ? z->PVT.str() : s.PVT.str();
        // youngChild lets through just GR 3 and 4, so what is not 3 here is 4.
        y.relation = s.GR == "3" ? QStringLiteral("Sūnus") : QStringLiteral("Dukra");
        y.age = ageOn(s.GM, c.date);
        out.push_back(std::move(y));
    }
    return out;
}

// The order of the parent's name the line prints.
CardNameOrder parentOrder(const YoungChild& y) {
    // Must choose the name by the same test as y.parent in passing, or lines would sort by a name
    // other than the one printed.
    return y.child->PVT.isBlank() ? nameOrder(y.card->PVT) : nameOrder(y.child->PVT);
}

// The page head's column headings under a ruled row.
void headings(const RuledTable& t, Band& h, const QStringList& texts) { h.height = 1000 + t.head(h, 1000, 300, texts) + 20; }

}  // namespace

bool youngChild(st::Context& ctx, const db::SEIMA_Rec& s, const StaffCard& z, int32_t date, int limit) {
    if (!(s.GR == "3") && !(s.GR == "4")) return false;
    const int32_t left = usr::DARB_ATLEISTAS(z);
    // With a date of 100, leaving at 100 excludes the employee and 101 does not. With a date of 0,
    // having a leaving date at all excludes him, and the age test at the end is skipped.
    if (left != 0 && (date == 0 || left <= date)) return false;
    if (z.POBUDIS == "8") return false;
    if (usr::TAIS_RINK(ctx, z) == 0) return false;
    return date == 0 || underAge(s.GM, limit, date);
}

std::vector<YoungChild> childrenUnder12(st::Context& ctx, const StaffRows& rows, const YoungChildrenChoice& c) {
    std::vector<YoungChild> all = passing(ctx, rows, c);
    // The children come by staff number: an employee's are one run.
    std::vector<YoungChild> out;
    // Runs are counted after the tests, so a family of three with one child passing counts as one.
    // Staff numbers 5, 5, 9 give runs of 2 and 1: count 0 keeps the first run, 1 the second, 2
    // both.
    for (size_t from = 0, to = 0; from < all.size(); from = to) {
        while (to < all.size() && all[to].child->TN == all[from].child->TN) ++to;
        const size_t n = to - from;
        if (c.count == 2 || (c.count == 0 && n >= 2) || (c.count == 1 && n == 1))
            for (size_t i = from; i < to; ++i) out.push_back(std::move(all[i]));
    }
    // Sorting by name has to wait until the runs are counted, since it can part an employee's
    // children. Ties keep the family key's order.
    sortByKey(out, [](const YoungChild& y) { return std::pair(parentOrder(y), nameOrder(y.child->SN)); });
    return out;
}

std::vector<YoungChild> childrenUnderAge(st::Context& ctx, const StaffRows& rows, const YoungChildrenChoice& c) {
    // The views lead into the family records of `rows`, so moving a YoungChild does not disturb
    // them.
    std::unordered_set<std::string_view> listed;
    std::unordered_set<int32_t> listedRows;
    listed.reserve(rows.family.size());
    std::vector<YoungChild> out;
    for (YoungChild& y : passing(ctx, rows, c)) {
        // A code met under two employees is listed once, for the lower staff number, as the family
        // rows come in that order.
        const std::string_view code = trimmedBytes(y.child->ASM_KOD);
        // A child without an identity code is known only by its row.
        if (code.empty() ? listedRows.insert(y.child->NR).second : listed.insert(code).second) out.push_back(std::move(y));
    }
    // The unit comes first because VAIKAI14_R groups and numbers by runs of equal ST.
    sortByKey(out, [](const YoungChild& y) { return std::pair(int(y.card->ST), parentOrder(y)); });
    return out;
}

RunResult VAIKAI12_R(st::Context& ctx, Host& host, const ReportSession& s, const YoungChildrenChoice& choice) {
    YoungChildrenChoice c = choice;
    // The limit is fixed whatever the caller chose; his date and count still apply.
    c.limit = 12;
    const StaffRows rows = readStaff(ctx, N_FAMILY);
    ExportRun out;
    out.line({QStringLiteral("Vaikai (iki 12 metų)")});
    out.line({QStringLiteral("Data"), dashed(c.date)});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Darbuotojas"), QStringLiteral("Tab.Nr."), QStringLiteral("Vaikas"), QStringLiteral("Gimimo data"),
              QStringLiteral(" "), QStringLiteral("Amžius")});
    YoungChild cur;
    // `cur` is filled before e.detail, since the cells read it when the band is made. The export
    // takes its line in the same step, so file and print share one order.
    ListWalk<YoungChild> walk(childrenUnder12(ctx, rows, c), [&](Engine& e, const YoungChild& y) {
        cur = y;
        out.line(
            {y.parent, QString::number(y.card->TN), y.child->SN.str(), dashed(y.child->GM), y.relation, QString::number(y.age)});
        e.detail(0);
    });
    Layout l;
    l.title = kYoungChildrenTitle;
    // Seven edges bound six columns: the first runs from 0 to 2500, and the last ends at 7268, the
    // width given to the page head.
    const RuledTable t({0, 2500, 3000, 5300, 6200, 6800, 7268}, {20, 15, 150, kBold, Qt::AlignHCenter}, {30, 15, 160, kBody}, 5);
    Band h = pageHead(s, QStringLiteral("Vaikai (iki 12 metų)"), 7268);
    headings(t, h,
             {QStringLiteral("Darbuotojas"), QString(), QStringLiteral("Vaikas"), QStringLiteral("Gim. data"), QString(),
              QStringLiteral("Amžius")});
    l.pageHeader = h;
    Band d = t.row(220);
    t.cell(d, 0, [&cur](const RunInfo&) { return Value(cur.parent); });
    t.cell(
        d, 1, [&cur](const RunInfo&) { return Value(int64_t(cur.card->TN)); }, Qt::AlignRight, QStringLiteral("@n_5b"));
    t.cell(d, 2, [&cur](const RunInfo&) { return Value(cur.child->SN.str()); });
    t.cell(
        d, 3, [&cur](const RunInfo&) { return Value(int64_t(cur.child->GM)); }, Qt::AlignLeft, QStringLiteral("@d10.b"));
    t.cell(d, 4, [&cur](const RunInfo&) { return Value(cur.relation); });
    t.cell(
        d, 5, [&cur](const RunInfo&) { return Value(int64_t(cur.age)); }, Qt::AlignRight, QStringLiteral("@n3"));
    l.details[0] = d;
    RunOptions ro;
    ro.perCycle = 25;
    // The commit waits for the end of the walk, when the children have added their lines.
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), ro);
}

RunResult VAIKAI14_R(st::Context& ctx, Host& host, const ReportSession& s, const YoungChildrenChoice& c) {
    const StaffRows rows = readStaff(ctx, N_FAMILY);
    RefNames names(ctx);
    YoungChild cur;
    QString unit;
    int nr = 0, lastUnit = -1;
    ListWalk<YoungChild> walk(childrenUnderAge(ctx, rows, c), [&](Engine& e, const YoungChild& y) {
        cur = y;
        // RefNames remembers the row, so a unit with many children is read from the reference list
        // once.
        unit = names.name(2, y.card->ST);
        // The numbers start again with each unit.
        if (y.card->ST != lastUnit) nr = 0;
        lastUnit = y.card->ST;
        ++nr;
        e.detail(0);
    });
    Layout l;
    l.title = kYoungChildrenTitle;
    const RuledTable t({0, 450, 2850, 3350, 5550, 6400, 6900, 7268}, {20, 15, 150, kBold, Qt::AlignHCenter}, {30, 15, 160, kBody},
                       5);
    Band h = pageHead(s, QStringLiteral("Vaikai"), 7268);
    headings(t, h,
             {QStringLiteral("Nr."), QStringLiteral("Darbuotojas"), QString(), QStringLiteral("Vaikas"),
              QStringLiteral("Gim. data"), QString(), QStringLiteral("Amžius")});
    l.pageHeader = h;
    Group g;
    // Children arrive sorted by ST, so a unit forms one group. A null card gives 0 instead of
    // being dereferenced.
    g.key = [&cur] { return Value(int64_t(cur.card ? int(cur.card->ST) : 0)); };
    Band gh;
    gh.height = 260;
    gh.keepWithNext = true;
    gh.elements.push_back(field(
        0, 50, 450, 170, QStringLiteral("@n_5"), [&cur](const RunInfo&) { return Value(int64_t(cur.card->ST)); }, kBold,
        Qt::AlignRight));
    gh.elements.push_back(field(
        600, 50, 5000, 170, QString(), [&unit](const RunInfo&) { return Value(unit); }, kBold));
    g.header = gh;
    l.groups.push_back(std::move(g));
    Band d = t.row(220);
    t.cell(
        d, 0, [&nr](const RunInfo&) { return Value(int64_t(nr)); }, Qt::AlignRight, QStringLiteral("@n_5"));
    t.cell(d, 1, [&cur](const RunInfo&) { return Value(cur.parent); });
    t.cell(
        d, 2, [&cur](const RunInfo&) { return Value(int64_t(cur.card->TN)); }, Qt::AlignRight, QStringLiteral("@n_5b"));
    t.cell(d, 3, [&cur](const RunInfo&) { return Value(cur.child->SN.str()); });
    t.cell(
        d, 4, [&cur](const RunInfo&) { return Value(int64_t(cur.child->GM)); }, Qt::AlignLeft, QStringLiteral("@d10.b"));
    t.cell(d, 5, [&cur](const RunInfo&) { return Value(cur.relation); });
    t.cell(
        d, 6, [&cur](const RunInfo&) { return Value(int64_t(cur.age)); }, Qt::AlignRight, QStringLiteral("@n3"));
    l.details[0] = d;
    Band sum;
    sum.height = 300;
    sum.elements.push_back(text(0, 60, 2000, 170, QStringLiteral("Iš viso vaikų:"), kBold));
    // Counts one for each child, and Reset::Report carries the count across the units to the end.
    sum.elements.push_back(total(
        2000, 60, 800, 170, QStringLiteral("@n_6"), Tally::Count, Reset::Report, [](const RunInfo&) { return Value(int64_t(1)); },
        kBold));
    l.summary = sum;
    RunOptions ro;
    ro.perCycle = 25;
    return runReport(host, walk, std::move(l), ro);
}

}  // namespace hr::reports
