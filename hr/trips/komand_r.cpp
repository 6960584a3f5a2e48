/*
 * Gathers the trip lines of a period into rows, then prints them and fills the export in a single
 * walk. The layout's cells hold no data of their own: they read one current row through a pointer,
 * and the walk refills that row before it asks for each detail band. The rows are complete before
 * the run starts, so an empty result ends the report before the export or the layout is made.
 */
#include "hr/trips/komand_r.h"

#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/trips/trips.h"
#include "report/export.h"
#include "report/pavad_print.h"
#include "report/ruled_table.h"
#include "storage/errors.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <QDateTime>

#include <climits>
#include <map>

namespace hr::trips {

// One object for the whole process: the reference lets a caller change the period in place, and
// the next opening finds it there.
TripParams& tripPeriod() {
    static TripParams p;
    return p;
}

// Walks the lines by date and puts the plain comparisons before the card and order lookups, so a
// line outside the period or the selection costs no further read.
std::vector<TripRow> tripRows(st::Context& ctx, const TripParams& p) {
    std::vector<TripRow> rows;
    auto& b = ctx.table<db::KOM_DIRB>();
    auto& a = ctx.table<db::KOM_DIRA>();
    auto& z = ctx.table<db::ZM01D>();
    // Each employee and each order read once, however many trips name it.
    struct Employee {
        bool allowed = false;
        QString name;  // empty when the card is missing
    };
    struct Order {
        int32_t date = 0;  // 0 when the order is missing
        QString number;
    };
    std::map<int, Employee> employees;
    std::map<int32_t, Order> orders;
    // By the date key from its start: a trip however long is found by its
    // first day, which is never after the period's end.
    b.clear();
    // The lowest value in each of these fields places the start ahead of every line, whatever its
    // dates or staff number.
    b.rec.NUO = INT32_MIN;
    b.rec.IKI = INT32_MIN;
    b.rec.TN = INT16_MIN;
    b.setFrom(db::KOM_DIRB::DATA_KEY);
    while (b.next()) {
        const db::KOM_DIRB_Rec l = b.rec;
        // Starts only grow along the key, so the first one past the period ends the walk. Ends do
        // not, so an early end only skips its line. For a period of days 100 to 130, a trip 90 to
        // 105 is listed, 80 to 99 is skipped and a start on 131 stops the loop.
        if (l.NUO > p.to) break;
        if (l.IKI < p.from) continue;
        // With a staff number given the group is not looked at; with neither, every employee
        // passes.
        if (p.tn != 0 ? l.TN != p.tn : !p.group.empty() && !p.group.count(l.TN)) continue;
        auto e = employees.find(l.TN);
        if (e == employees.end()) {
            z.clear();
            z.rec.TN = l.TN.value();
            // A missing card leaves a cleared record, so the rule set judges an empty card and the
            // name stays empty. The answer is kept like any other, and the failed read is not
            // repeated for the next trip.
            if (!z.get(db::ZM01D::TN_KEY)) z.clear();
            e = employees.emplace(int(l.TN), Employee{usr::TAIS_RINK(ctx, z.rec) != 0, app::rclip(z.rec.PVT.str())}).first;
            // A failed lookup must not remain as the context's error, because the check after the
            // loop would report it as a failure of KOM_DIRB.
            ctx.error().clear();
        }
        if (!e->second.allowed) continue;
        TripRow r;
        r.TN = l.TN;
        r.PVT = e->second.name;
        auto o = orders.find(l.ID);
        if (o == orders.end()) {
            Order found;
            a.clear();
            a.rec.ID = l.ID.value();
            // A line whose order is not found is still listed, with date 0 and no number.
            if (a.get(db::KOM_DIRA::ID_KEY)) found = {a.rec.IDATA, orderNumber(a.rec.ISER.str(), a.rec.INR.str())};
            ctx.error().clear();
            o = orders.emplace(int32_t(l.ID), found).first;
        }
        r.ISAK_DAT = o->second.date;
        r.ISAK_NR = o->second.number;
        r.NUO = l.NUO;
        r.IKI = l.IKI;
        r.KOM_ADR = app::rclip(l.TIKSLAS_A.str().left(100));
        r.KOM_TIKSL = app::rclip(l.TIKSLAS_B.str().left(100));
        rows.push_back(r);
    }
    // Reaching the end of the file is the normal finish. Another error is shown as a warning, and
    // the rows read so far are still returned.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("KOM_DIRB"));
    ctx.error().clear();
    return rows;
}

namespace {

using namespace rpt;

FontSpec arial(double pt, bool bold = false) { return font(QStringLiteral("Arial"), pt, bold); }
QString dotted(int32_t d) { return fm::dateText(d, QStringLiteral("@d10.b")); }

QString periodText(const TripParams& p) {
    return (fm::dateText(p.from, QStringLiteral("@d10.")) + QStringLiteral(" - ") + fm::dateText(p.to, QStringLiteral("@d10.")))
        .left(30);
}

// The cells keep the pointer and follow it while printing, so the row behind it must outlive the
// run.
Layout tripsLayout(const ReportSession& s, const TripParams& p, const TripRow* cur) {
    Layout l;
    l.title = kTripsReportTitle;
    l.landscape = true;
    const QString title = QStringLiteral("Komandiruotės");
    Band h = listPageHead(
        s, title, arial(8), [](int page) { return QStringLiteral("Puslapio Nr. ") + QString::number(page); },
        QStringLiteral("yyyy.MM.dd"), 10990);
    // The shared page head sets the title in the same small font as its other texts; the title is
    // found by its wording and enlarged.
    for (Element& e : h.elements)
        if (e.kind == Element::Text && e.text == title) e.font = arial(12, true);
    h.elements.push_back(text(0, 760, 10990, 180, periodText(p), arial(9), Qt::AlignHCenter));
    // Nine edges bound eight columns, the last edge being the full width used by the head. A group
    // heading names its first column and the one after its last: {2, 4} spans columns 2 and 3,
    // from 2500 to 4094.
    const RuledTable t({0, 729, 2500, 3125, 4094, 4677, 5260, 7677, 10990}, {20, 20, 170, arial(9, true), Qt::AlignHCenter},
                       {30, 20, 170, font(QStringLiteral("Arial Narrow"), 8)});
    h.height = 960 +
               t.head(h, 960, 400, 200, {{2, 4, QStringLiteral("Įsakymas")}, {4, 6, QStringLiteral("Komandiruotė")}},
                      {QStringLiteral("Tab. Nr."), QStringLiteral("Darbuotojas"), QStringLiteral("Data"), QStringLiteral("Nr."),
                       QStringLiteral("Pradžia"), QStringLiteral("Pabaiga"), QStringLiteral("Kelionės adresas"),
                       QStringLiteral("Kelionės tikslas")}) +
               20;
    l.pageHeader = h;
    Band d = t.row(210);
    t.cell(
        d, 0, [cur](const RunInfo&) { return Value(cur->TN ? QString::number(cur->TN) : QString()); }, Qt::AlignRight);
    t.cell(d, 1, [cur](const RunInfo&) { return Value(cur->PVT.left(35)); });
    t.cell(d, 2, [cur](const RunInfo&) { return Value(dotted(cur->ISAK_DAT)); });
    t.cell(d, 3, [cur](const RunInfo&) { return Value(cur->ISAK_NR.left(20)); });
    t.cell(d, 4, [cur](const RunInfo&) { return Value(dotted(cur->NUO)); });
    t.cell(d, 5, [cur](const RunInfo&) { return Value(dotted(cur->IKI)); });
    // Paper takes 60 characters of the address, while the export line gets all that the row holds,
    // up to 100.
    t.cell(d, 6, [cur](const RunInfo&) { return Value(cur->KOM_ADR.left(60)); });
    t.cell(d, 7, [cur](const RunInfo&) { return Value(cur->KOM_TIKSL); });
    l.details[0] = d;
    return l;
}

}  // namespace

// Returns an empty result both when the tables cannot be opened and when no trip matches.
RunResult KOMAND_R(st::Context& ctx, Host& host, const ReportSession& s, const TripParams& p) {
    ui::TableUses uses{ctx.table<db::KOM_DIRB>(), ctx.table<db::KOM_DIRA>(), ctx.table<db::ZM01D>(), ctx.table<db::TAISEIL>()};
    if (!uses.ok()) return {};
    std::vector<TripRow> rows = tripRows(ctx, p);
    if (rows.empty()) return {};
    ExportRun out;
    out.line({QStringLiteral("DARBUOTOJŲ SĄRAŠAS")});
    out.line({periodText(p)});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Tab.Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Įsakymo data"),
              QStringLiteral("Įsakymo numeris"), QStringLiteral("Komandiruotės pradžia"), QStringLiteral("Komandiruotės pabaiga"),
              QStringLiteral("Komandiruotės adresas"), QStringLiteral("Komandiruotės tikslas")});
    TripRow cur;
    ListWalk<TripRow> walk(std::move(rows), [&](Engine& e, const TripRow& r) {
        // The row is set before the detail call, since the cells read it when the band is printed.
        cur = r;
        out.line({QString::number(r.TN), r.PVT, app::shortDate(r.ISAK_DAT), r.ISAK_NR, app::shortDate(r.NUO),
                  app::shortDate(r.IKI), r.KOM_ADR, r.KOM_TIKSL});
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 25;
    // The export lines are collected during the walk and committed together once it is over.
    o.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, tripsLayout(s, p, &cur), o);
}

}  // namespace hr::trips
