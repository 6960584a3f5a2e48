/*
 * Picks the cards hired or dismissed in a period that carry military data and prints them as a
 * ruled notice. armyListed judges one card, armyLines pairs the accepted cards with their military
 * rows and sorts them by name, and ATA15_R walks that result. The walk's callback copies a line
 * into locals which the row's cells read by reference, so those locals have to be filled before
 * detail(0) and live until runReport returns. The same code serves both notices: `hired` switches
 * the date tested, the last column and the row height.
 */
#include "hr/reports/ata15_r.h"

#include "dialogs/values.h"
#include "hr/reports/layout.h"
#include "report/ruled_table.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <algorithm>

namespace hr::reports {

using namespace rpt;

bool armyListed(st::Context& ctx, const StaffCard& z, const db::ARMIJA_Rec* army, const ArmyChoice& c) {
    if (z.NAUD_POZ != 0 || usr::NE_PERS_F1(z) == 1) return false;
    if (usr::TAIS_RINK(ctx, z) == 0) return false;
    // An unset date is 0, so with a real period a card without a dismissal date drops out of the
    // dismissed list at the range test, without a check of its own.
    const int32_t d = c.hired ? int32_t(z.DPDAT) : int32_t(z.ATDAT);
    if (d < c.from || d > c.to) return false;
    // With a limit set, a birth date of 0 lies below it and the card is left out.
    if (c.bornFrom != 0 && z.GMD < c.bornFrom) return false;
    return army && (army->DOKNR != 0 || army->KL != 0);
}

std::vector<std::pair<StaffCard, db::ARMIJA_Rec>> armyLines(st::Context& ctx, const StaffRows& rows, const ArmyChoice& c) {
    ui::TableUse use(ctx.table<db::TAISEIL>());
    std::vector<std::pair<CardNameOrder, std::pair<StaffCard, db::ARMIJA_Rec>>> out;
    for (const StaffCard& z : rows.cards) {
        const db::ARMIJA_Rec* a = rows.armyOf(z.TN);
        // armyListed returns true only for a non-null row, which is what makes *a valid here.
        if (armyListed(ctx, z, a, c)) out.push_back({nameOrder(z.PVT), {z, *a}});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<StaffCard, db::ARMIJA_Rec>> lines;
    lines.reserve(out.size());
    for (auto& [key, l] : out) lines.push_back(std::move(l));
    return lines;
}

RunResult ATA15_R(st::Context& ctx, Host& host, const ReportSession& s, const ArmyChoice& c) {
    const StaffRows rows = readStaff(ctx, N_ARMY);
    RefNames names(ctx);
    using Line = std::pair<StaffCard, db::ARMIJA_Rec>;
    Line cur{};
    int nr = 0;
    QString rank, post;
    ListWalk<Line> walk(armyLines(ctx, rows, c), [&](Engine& e, const Line& l) {
        ++nr;
        cur = l;
        if (c.hired) post = names.name(33, l.first.PAR);
        rank = names.name(60, l.second.KL).left(32);
        e.detail(0);
    });
    Layout l;
    l.title = c.hired ? kArmyHiredTitle : kArmyLeftTitle;
    const RuledTable t({0, 500, 1900, 2700, 4600, 5500, 7268}, {20, 15, 150, kBold, Qt::AlignHCenter}, {30, 15, 160, kBody}, 5);
    Band h = pageHead(s, QStringLiteral("PRANEŠIMAS"), 7268);
    h.elements.push_back(text(0, 880, 7268, 170,
                              QStringLiteral("apie atsargos prievolininkų ir šaukiamųjų karinės įskaitos pasikeitimus"), kBody,
                              Qt::AlignHCenter));
    h.elements.push_back(text(0, 1060, 7268, 170,
                              (c.hired ? QStringLiteral("priimant į darbą nuo: ") : QStringLiteral("atleisti iš darbo nuo: ")) +
                                  dashed(c.from) + QStringLiteral(" iki: ") + dashed(c.to),
                              kBody, Qt::AlignHCenter));
    QStringList heads{QStringLiteral("Eilės\nNr."), QStringLiteral("Karinis laipsnis"), QStringLiteral("Karinio\ndokum. Nr."),
                      QStringLiteral("Pavardė, vardas"), QStringLiteral("Gimimo data")};
    heads << (c.hired ? QStringLiteral("Pareigos\nGyvenamoji vieta") : QStringLiteral("Atleidimo priežastis   Pastaba"));
    h.height = 1280 + t.head(h, 1280, 340, heads) + 20;
    l.pageHeader = h;
    // The hired row is 380 high to hold a second line, the address at 190 under the last two
    // columns; the dismissed row has one line.
    Band d = t.row(c.hired ? 380 : 220);
    t.cell(
        d, 0, [&nr](const RunInfo&) { return Value(int64_t(nr)); }, Qt::AlignRight, QStringLiteral("@n_6b"));
    t.cell(d, 1, [&rank](const RunInfo&) { return Value(rank); });
    t.cell(
        d, 2, [&cur](const RunInfo&) { return Value(int64_t(cur.second.DOKNR)); }, Qt::AlignRight, QStringLiteral("@n_8b"));
    t.cell(d, 3, [&cur](const RunInfo&) { return Value(cur.first.PVT.str()); });
    t.cell(
        d, 4, [&cur](const RunInfo&) { return Value(int64_t(cur.first.GMD)); }, Qt::AlignLeft, QStringLiteral("@d10-b"));
    if (c.hired) {
        t.cell(d, 5, [&post](const RunInfo&) { return Value(post); });
        t.span(d, 4, t.columns(), 190, [&cur](const RunInfo&) { return Value(app::rclip(cur.first.ADR.str())); },
               {30, 10, 160, kBody});
    } else {
        t.cell(d, 5, [&cur](const RunInfo&) {
            // A 0 becomes blanks of the same width, so ATL_STR 57 with ATL_PKT 0 gives "Str. 57
            // p.," and two spaces.
            auto n = [](int v, int w) { return v ? QStringLiteral("%1").arg(v, w) : QString(w, QLatin1Char(' ')); };
            return Value(QStringLiteral("Str.") + n(cur.first.ATL_STR, 3) + QStringLiteral(" p.,") + n(cur.first.ATL_PKT, 2));
        });
    }
    l.details[0] = d;
    RunOptions ro;
    ro.perCycle = 25;
    ro.tellEmpty = true;
    return runReport(host, walk, std::move(l), ro);
}

}  // namespace hr::reports
