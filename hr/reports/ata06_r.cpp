/*
 * Prints and exports the employees hired or dismissed in a period, one row for each event.
 * A06_R_F1 gathers a card's events from its orders and its own dates, hiredEntries leaves out
 * cards and sorts the rest, and ATA06_R walks the result. For each event the walk fills one shared
 * current row and then asks for a detail band, whose cells read that row, so the filling must come
 * first. Export lines build up alongside and are committed after the walk. Mode 1 means hirings
 * and mode 2 dismissals throughout.
 */
#include "hr/reports/ata06_r.h"

#include "dialogs/values.h"
#include "hr/reports/layout.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <algorithm>

namespace hr::reports {

using namespace rpt;

// Looks at positions 1 and 2 alone. An empty result means the card has no place in the list, and
// hiredEntries drops it.
std::vector<StaffEvent> A06_R_F1(const StaffCard& z, const std::vector<db::PASKYR_Rec>& orders, const HiredChoice& c) {
    std::vector<StaffEvent> events;
    if (z.NAUD_POZ != 0 || z.POBUDIS == "8") return events;
    // With other modes turned away here, a false hired below can only mean dismissals.
    if (c.mode != 1 && c.mode != 2) return events;
    const bool hired = c.mode == 1;
    // Both ends count as inside. A date of 0 is not an event, even when the period starts at 0.
    auto inPeriod = [&c](int32_t d) { return d != 0 && c.from <= d && d <= c.to; };
    // Fills the one date that fits the mode and leaves the other 0, so the export can write both
    // columns from the same event.
    auto add = [&](int32_t d, int position) { events.push_back({d, hired ? d : 0, hired ? 0 : d, position}); };
    for (int position = 1; position <= 2; ++position) {
        const CardPosition p = cardPosition(z, position);
        const int32_t own = hired ? p.hire : p.dismissal;
        for (const db::PASKYR_Rec& o : orders) {
            // Orders number positions from 0 and the card from 1, so ET_NR 0 belongs to position
            // 1.
            if (o.ET_NR + 1 != position || o.PR_POZ.str() != QLatin1String(hired ? "0" : "2")) continue;
            const int32_t d = hired ? int32_t(o.SUTDATA) : int32_t(o.ATDAT);
            // An order repeating the card's own date is skipped, because that date is added once
            // after the loop. With orders dated A and B and a card dated B, all in the period, A
            // comes from the orders and B from the card: two events, not three.
            if (d != own && inPeriod(d)) add(d, position);
        }
        if (inPeriod(own)) add(own, position);
    }
    // The order matters to ATA06_R, which writes the contract fields beside the last event. On one
    // day position 1 comes before position 2.
    std::stable_sort(events.begin(), events.end(), [](const StaffEvent& a, const StaffEvent& b) {
        return a.date != b.date ? a.date < b.date : a.position < b.position;
    });
    return events;
}

std::vector<HiredEntry> hiredEntries(st::Context& ctx, const StaffRows& rows, const HiredChoice& c) {
    ui::TableUse use(ctx.table<db::TAISEIL>());
    std::vector<std::pair<std::pair<int64_t, CardNameOrder>, HiredEntry>> out;
    for (const StaffCard& z : rows.cards) {
        if (usr::TAIS_RINK(ctx, z) != 1) continue;
        std::vector<StaffEvent> events = A06_R_F1(z, rows.ordersOf(z.TN), c);
        // Tested after the events are known, so these cards are dropped even when they have some.
        // A POBUDIS that is not a number converts to 0 and passes.
        if (events.empty() || z.POBUDIS.str().trimmed().toInt() == 5 || z.SD10 == "1") continue;
        HiredEntry e;
        e.card = z;
        // Without grouping by unit or collective each entry gets group 0, so the sort below goes
        // by name alone.
        e.group = c.grouping == 1 ? int64_t(z.ST) : c.grouping == 2 ? int64_t(z.KKL) : 0;
        e.events = std::move(events);
        // The braces are evaluated left to right, so the key has its copy of the group before the
        // entry is moved away.
        out.push_back({{e.group, nameOrder(z.PVT)}, std::move(e)});
    }
    // Comparing the group first keeps its entries together, which the group header relies on.
    // Entries with equal keys stay in the order the cards were read.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HiredEntry> entries;
    entries.reserve(out.size());
    for (auto& [key, e] : out) entries.push_back(std::move(e));
    return entries;
}

// Kinds 0 to 5 index the table: 1 gives "Terminuota", while 6 or -1 gives empty text. The
// numbering is not that of the A05 contract filter, where 2 is open-ended; here 0 is.
QString contractKindText(int kind) {
    static const char* const texts[] = {"Neterminuota", "Terminuota",          "Laikina",
                                        "Sezoninė",     "Dėl papildomo darbo", "Antraeilių pareigų"};
    return kind >= 0 && kind <= 5 ? QString::fromUtf8(texts[kind]) : QString();
}

namespace {

// The row being printed. The walk overwrites it and the layout's callbacks read it through a
// reference, so it has to outlive the run.
struct HiredCurrent {
    StaffCard card{};
    StaffEvent event;
    // Counts events, not employees, and runs on across groups.
    int nr = 0;
    int64_t group = 0;
    QString groupText;
};

}  // namespace

RunResult ATA06_R(st::Context& ctx, Host& host, const ReportSession& s, const HiredChoice& c) {
    const StaffRows rows = readStaff(ctx, N_ORDERS | N_CONTRACTS);
    std::vector<HiredEntry> entries = hiredEntries(ctx, rows, c);
    RefNames names(ctx);
    const bool hired = c.mode == 1;
    const QString title =
        hired ? QStringLiteral("PRIIMTŲ Į DARBĄ DARBUOTOJŲ SĄRAŠAS") : QStringLiteral("ATLEISTŲ IŠ DARBO DARBUOTOJŲ SĄRAŠAS");
    ExportRun out;
    out.line({title});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Eilės Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Asmens kodas"),
              QStringLiteral("Pareigos"), QStringLiteral("Darbo sut. Nr."), QStringLiteral("Darbo sut. sudarymo data"),
              QStringLiteral("Darbo sutarties tipas"), QStringLiteral("Darbo pradžios data"),
              QStringLiteral("Darbo sutarties nutraukimo data"), QStringLiteral("Etato Nr."),
              QStringLiteral("Darbo sutarties nutraukimo pagrindas"), QStringLiteral("Telefonas"),
              QStringLiteral("Gyvenamosios vietos adresas"), QStringLiteral("Paso nr."), QStringLiteral("Pasas išduotas")});
    HiredCurrent cur;
    // Copied out because inside the walk the name c stands for the employee's contract and hides
    // the choice.
    const int grouping = c.grouping;
    ListWalk<HiredEntry> walk(std::move(entries), [&](Engine& e, const HiredEntry& h) {
        const StaffCard& z = h.card;
        cur.card = z;
        cur.group = h.group;
        // The number is padded to five places before the name, so group 12 starts with three
        // spaces. List 2 names units and list 9 collectives.
        if (grouping == 1 || grouping == 2)
            cur.groupText =
                QStringLiteral("%1").arg(h.group, 5) + QStringLiteral("  ") + names.name(grouping == 1 ? 2 : 9, int(h.group));
        else cur.groupText.clear();
        const ContractRow* c = latestContract(rows.contractsOf(z.TN), -1);
        const bool has = c != nullptr;
        // An empty row stands in when there is no contract, so no null is read; has decides
        // whether its fields are exported.
        const ContractRow contract = has ? *c : ContractRow{};
        const QString ground = z.ATDAT != 0 ? QStringLiteral("Atleidimo iš darbo straipsnis %1 punktas %2 dalis %3")
                                                  .arg(int(z.ATL_STR))
                                                  .arg(int(z.ATL_PKT))
                                                  .arg(int(z.ATL_SPD))
                                            : QString();
        for (size_t i = 0; i < h.events.size(); ++i) {
            const StaffEvent& ev = h.events[i];
            ++cur.nr;
            cur.event = ev;
            // Number, event, card and group must all be set by now, since the band's cells take
            // their values from cur.
            e.detail(0);
            const QString post = names.post(z.PAR);
            // All events but the last get a short line of ten fields with the contract ones blank.
            // With three events, two short lines are followed by one full line of fifteen, whose
            // dismissal date is the card's and not the event's.
            if (i + 1 < h.events.size()) {
                out.line({QString::number(cur.nr), z.PVT.str(), QString::number(z.ASM_KOD.value().toInt()), post,
                          QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), app::shortDate(ev.hire),
                          app::shortDate(ev.dismissal), QString::number(ev.position)});
                continue;
            }
            // An employee without a contract has no contract fields.
            out.line({QString::number(cur.nr), z.PVT.str(), QString::number(z.ASM_KOD.value().toInt()), post,
                      has ? QString::number(contract.SUTNR) : QString(), has ? app::shortDate(contract.SUTDATA) : QString(),
                      has ? contractKindText(contract.SUT_TIPAS) : QString(), has ? app::shortDate(contract.DPDAT) : QString(),
                      app::shortDate(z.ATDAT), QString::number(ev.position), ground,
                      QString::number(z.NTN) + QLatin1Char(' ') + QString::number(z.TTN), app::rclip(z.ADR.str()),
                      z.PSR.str() + QString::number(z.PNR), z.KDP.str() + app::shortDate(z.PDAT)});
        }
    });
    Layout l;
    l.title = kHiredTitle;
    // Eight edges make seven columns, matching the seven headings and the cells 0 to 6 below.
    const RuledTable t({0, 500, 3000, 4100, 5100, 5900, 6600, 7268}, {20, 15, 150, kBold, Qt::AlignHCenter}, {30, 15, 160, kBody},
                       5);
    Band head = pageHead(s, title, 7268);
    head.elements.push_back(text(0, 880, 7268, 170,
                                 QStringLiteral("nuo: ") + dashed(c.from) + QStringLiteral(" iki: ") + dashed(c.to), kBody,
                                 Qt::AlignHCenter));
    // The table head starts at 1100, below the period line that ends at 1050; its own height and a
    // gap of 20 complete the band.
    head.height = 1100 +
                  t.head(head, 1100, 340,
                         {QStringLiteral("Eilės\nNr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Asmens\nkodas"),
                          hired ? QStringLiteral("Priimtas\nį darbą") : QStringLiteral("Atleistas\niš darbo"),
                          QStringLiteral("Paso\nnumeris"), QStringLiteral("Pasas išduotas\nVieta"), QStringLiteral("\nData")}) +
                  20;
    l.pageHeader = head;
    if (grouping != 0) {
        Group g;
        g.key = [&cur] { return Value(cur.group); };
        Band gh;
        gh.height = 240;
        gh.keepWithNext = true;
        // Vertical lines at both outer edges, as high as the band, carry the table's frame through
        // the group header.
        gh.elements.push_back(line(0, 0, 0, 240, 5));
        gh.elements.push_back(line(7268, 0, 0, 240, 5));
        gh.elements.push_back(field(
            60, 40, 7100, 180, QString(), [&cur](const RunInfo&) { return Value(cur.groupText); }, kBold));
        g.header = gh;
        l.groups.push_back(std::move(g));
    }
    Band d = t.row(220);
    t.cell(
        d, 0, [&cur](const RunInfo&) { return Value(int64_t(cur.nr)); }, Qt::AlignRight, QStringLiteral("@n_5"));
    t.cell(d, 1, [&cur](const RunInfo&) { return Value(cur.card.PVT.str()); });
    t.cell(d, 2, [&cur](const RunInfo&) { return Value(identityText(cur.card)); });
    // One column serves both modes: event.date is the hiring or the dismissal date, and the
    // heading above was chosen to match. The position follows it, which tells apart two events of
    // one day.
    t.cell(d, 3, [&cur](const RunInfo&) {
        return Value(dashed(cur.event.date) + QStringLiteral(" ") + QString::number(cur.event.position));
    });
    t.cell(d, 4, [&cur](const RunInfo&) { return Value(passportText(cur.card)); });
    t.cell(d, 5, [&cur](const RunInfo&) { return Value(cur.card.KDP.str()); });
    t.cell(d, 6, [&cur](const RunInfo&) { return Value(dashed(cur.card.PDAT)); });
    l.details[0] = d;
    RunOptions ro;
    ro.perCycle = 100;
    ro.tellEmpty = true;
    // The export is committed once the walk has added its lines, not row by row.
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), ro);
}

}  // namespace hr::reports
