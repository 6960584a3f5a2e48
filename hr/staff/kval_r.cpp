/*
 * Prints the certificates dated within a period under each employee's name and exports the same
 * rows. upgradeRows gathers the KVALIF rows by employee, then walks the cards in name order and
 * keeps the rows that pass both KVAL_R_F1 and the TAIS_RINK test. KVAL_R gives them to a ListWalk,
 * whose callback fills one Printed record with the row and its looked-up names, writes the export
 * line and then prints the detail. The layout's cells hold a pointer to that record, so it must
 * outlive the run.
 */
#include "hr/staff/kval_r.h"

#include "dialogs/helpers.h"
#include "forms/form_core.h"
#include "refs/pavad.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "storage/errors.h"
#include "storage/lookups.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <algorithm>
#include <map>

namespace hr::staff {

namespace {

using namespace rpt;

FontSpec times(double pt, bool bold = false) { return font(QStringLiteral("Times New Roman"), pt, bold); }
QString dashed(int32_t d) { return fm::dateText(d, QStringLiteral("@d10-")); }

// The unit of the position an upgrade is for.
int unitOf(const db::ZM01D_Rec& z, int position) {
    // ET_NR counts from 0: 1 gives ST2, 2 gives ST3, 3 gives ST4, and 0 or any other value falls
    // to ST.
    switch (position) {
        case 1: return z.ST2;
        case 2: return z.ST3;
        case 3: return z.ST4;
        default: return z.ST;
    }
}

// The names are looked up once per row by the walk, so the cells only read them.
struct Printed {
    UpgradeRow row;
    QString post, speciality, unit;
};

Layout upgradesLayout(const ReportSession& s, const UpgradeParams& p, const Printed* cur) {
    Layout l;
    l.title = kUpgradesTitle;
    const QString title = QStringLiteral("KVALIFIKACIJOS KĖLIMAI");
    Band h = listPageHead(
        s, title, times(8), [](int page) { return QStringLiteral("Puslapio Nr. ") + QString::number(page); },
        QStringLiteral("yyyy-MM-dd"));
    // listPageHead sets all its texts in the small font; the title is found again by its exact
    // text and enlarged, so both uses must share `title`.
    for (Element& e : h.elements)
        if (e.kind == Element::Text && e.text == title) e.font = times(16, true);
    h.elements.push_back(text(0, 900, 7268, 200,
                              QStringLiteral("[ ") + fm::dateText(p.from, QStringLiteral("@d10.")) + QStringLiteral(", ") +
                                  fm::dateText(p.to, QStringLiteral("@d10.")) + QStringLiteral(" ]"),
                              times(10), Qt::AlignHCenter));
    const RuledTable t({0, 1700, 2450, 3200, 3900, 4650, 5700, 6500, 7268}, {20, 20, 170, times(9, true), Qt::AlignHCenter},
                       {30, 20, 180, times(9)});
    // The upper captions span columns with the end left out: {1, 3} stands over the start and end
    // of the courses, {3, 5} over the certificate's number and date.
    h.height = 1150 + t.head(h, 1150, 400, 200, {{1, 3, QStringLiteral("Kursai")}, {3, 5, QStringLiteral("Pažymėjimas")}},
                             {QStringLiteral("Pareigos"), QStringLiteral("Pradžia"), QStringLiteral("Pabaiga"),
                              QStringLiteral("Nr."), QStringLiteral("Data"), QStringLiteral("Nauja specialybė"),
                              QStringLiteral("Padalinys"), QStringLiteral("Galiojimo\npabaiga")});
    l.pageHeader = h;
    Group g;
    // Grouped by name, which relies on upgradeRows returning the rows in name order.
    g.key = [cur] { return Value(cur->row.z.PVT.str()); };
    Band gh;
    gh.elements.push_back(field(
        30, 20, 5000, 200, QString(), [cur](const RunInfo&) { return Value(cur->row.z.PVT.str()); }, times(10, true)));
    gh.height = 240;
    gh.keepWithNext = true;
    g.header = gh;
    l.groups = {g};
    Band d = t.row(220);
    t.cell(d, 0, [cur](const RunInfo&) { return Value(cur->post); });
    t.cell(d, 1, [cur](const RunInfo&) { return Value(dashed(cur->row.k.KUR_PR)); });
    t.cell(d, 2, [cur](const RunInfo&) { return Value(dashed(cur->row.k.KUR_PB)); });
    t.cell(d, 3, [cur](const RunInfo&) { return Value(cur->row.k.LN.str()); });
    t.cell(d, 4, [cur](const RunInfo&) { return Value(dashed(cur->row.k.LD)); });
    t.cell(d, 5, [cur](const RunInfo&) { return Value(cur->speciality); });
    t.cell(d, 6, [cur](const RunInfo&) { return Value(cur->unit); });
    t.cell(d, 7, [cur](const RunInfo&) { return Value(fm::dateText(cur->row.k.GAL_PAB, QStringLiteral("@d10."))); });
    l.details[0] = d;
    return l;
}

}  // namespace

bool KVAL_R_F1(const UpgradeParams& p, const db::ZM01D_Rec& z, const db::KVALIF_Rec& k) {
    // Both ends of the period count, and a row without a certificate date is refused even when
    // `from` is 0.
    if (k.LD == 0 || k.LD < p.from || k.LD > p.to) return false;
    // The narrowest choice wins: a staff number ignores the group and the status, and a group
    // ignores the status. So a dismissed employee is taken when chosen by number, even with status
    // 0.
    if (p.tn != 0) return k.TN == p.tn;
    if (!p.group.empty()) return p.group.count(k.TN) > 0;
    const bool dismissed = usr::DARB_ATLEISTAS(z) != 0;
    if (p.status == 0) return !dismissed;
    if (p.status == 1) return dismissed;
    // A status other than 0 or 1 takes both the employed and the dismissed.
    return true;
}

std::vector<UpgradeRow> upgradeRows(st::Context& ctx, const UpgradeParams& p) {
    // Each table's rows once: the upgrades of the period by employee, then
    // the employees in name order.
    std::map<int, std::vector<db::KVALIF_Rec>> byTn;
    // The upgrades as stored, each employee's then put in certificate order.
    auto& k = ctx.table<db::KVALIF>();
    k.set(-1);
    // The period is tested here already, though KVAL_R_F1 tests it again, so that only rows which
    // can be printed are held in memory.
    while (k.next())
        if (k.rec.LD != 0 && k.rec.LD >= p.from && k.rec.LD <= p.to) byTn[k.rec.TN].push_back(k.rec);
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("KVALIF"));
    ctx.error().clear();
    // A stable sort, so certificates of the same date keep their stored order.
    for (auto& [tn, list] : byTn)
        std::stable_sort(list.begin(), list.end(), [](const db::KVALIF_Rec& a, const db::KVALIF_Rec& b) { return a.LD < b.LD; });
    std::vector<UpgradeRow> rows;
    // With no upgrade in the period the cards are not walked at all.
    if (byTn.empty()) return rows;
    auto& z = ctx.table<db::ZM01D>();
    z.set(db::ZM01D::PVT_KEY);
    while (z.next()) {
        auto it = byTn.find(z.rec.TN);
        // The cards lead this walk, so upgrades of a staff number without a card are left out.
        if (it == byTn.end()) continue;
        bool allowed = false, asked = false;
        for (const db::KVALIF_Rec& r : it->second) {
            if (!KVAL_R_F1(p, z.rec, r)) continue;
            // The rights are asked once per employee, and only when one of his rows has passed the
            // filter; the answer then serves his other rows.
            if (!asked) {
                allowed = usr::TAIS_RINK(ctx, z.rec) != 0;
                asked = true;
            }
            if (allowed) rows.push_back({z.rec, r});
        }
    }
    ctx.error().clear();
    return rows;
}

RunResult KVAL_R(st::Context& ctx, Host& host, const ReportSession& s, const UpgradeParams& p) {
    ui::TableUses uses{ctx.table<db::KVALIF>(), ctx.table<db::ZM01D>(), ctx.table<db::TAISEIL>(), {ctx.table<db::PAVAD>(), 0}};
    // upgradeRows reads without opening anything itself, so the tables have to be open by here.
    if (!uses.ok()) return {};
    std::vector<UpgradeRow> rows = upgradeRows(ctx, p);
    ExportRun out;
    out.line({QStringLiteral("KVALIFIKACIJOS KĖLIMAI")});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Darbuotojas"), QStringLiteral("Pareigos"), QStringLiteral("Kursų pradžia"),
              QStringLiteral("Kursų pabaiga"), QStringLiteral("Pažymėjimo Nr."), QStringLiteral("Pažymėjimo data"),
              QStringLiteral("Nauja specialybė"), QStringLiteral("Padalinys"), QStringLiteral("Galiojimo pabaiga"),
              QStringLiteral("Trukmė")});
    // The names beside the codes: each list read once for the run.
    st::LookupCache names;
    st::LookupScope armed(ctx, names);
    Printed cur;
    ListWalk<UpgradeRow> walk(std::move(rows), [&](Engine& e, const UpgradeRow& r) {
        cur.row = r;
        cur.post = dlg::PAVADIN(ctx, 33, r.z.PAR);
        cur.speciality = dlg::PAVADIN(ctx, 31, r.k.SPEC);
        cur.unit = dlg::PAVADIN(ctx, 2, unitOf(r.z, r.k.ET_NR));
        // The export differs from the page: the post comes from PAREIG_PAV, the expiry date is
        // dashed, and TRUK_V is added as a last column.
        out.line({r.z.PVT.str(), refs::PAREIG_PAV(ctx, r.z.PAR), dashed(r.k.KUR_PR), dashed(r.k.KUR_PB), r.k.LN.str(),
                  dashed(r.k.LD), cur.speciality, cur.unit, dashed(r.k.GAL_PAB), QString::number(int(r.k.TRUK_V))});
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 25;
    // Commits once the walk is over, so the export holds the lines of the whole walk.
    o.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, upgradesLayout(s, p, &cur), o);
}

}  // namespace hr::staff
