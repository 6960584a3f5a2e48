/*
 * Prints three lists of cards for which something runs out in a chosen period: a probation, a
 * contract's term or a working-capacity level. Each report reads the staff rows, has its line
 * function pick and sort the cards, and walks the result. The walk's callback copies the current
 * line into local variables and asks for the detail band, whose cells read those variables by
 * reference. The lines hold pointers into the staff rows, so both rows and variables must live
 * until runReport returns. The probation report also writes an export.
 */
#include "hr/reports/expiry_r.h"

#include "hr/reports/layout.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <QDate>

#include <algorithm>

namespace hr::reports {

using namespace rpt;

namespace {

// Both ends count, and an unset day of 0 fails even when `from` is 0. Unlike in probationLines, a
// `to` of 0 is not an open end here: no day above 0 passes it.
bool within(int32_t day, const ExpiryPeriod& p) { return day != 0 && day >= p.from && day <= p.to; }

// Dismissed, unused or of work nature "8": never in the contract and
// working-capacity reports.
bool leftOut(const StaffCard& z) { return usr::DARB_ATLEISTAS(z) != 0 || z.NAUD_POZ == 1 || z.POBUDIS == "8"; }

// The member pointer lets both line types share one sort. The card of each line must be set, since
// the key is read through it.
template <typename T>
void byName(std::vector<T>& v, const StaffCard* T::*card) {
    sortByKey(v, [card](const T& l) { return nameOrder((l.*card)->PVT); });
}

// The page head of the three: the heading and the line under it, then the
// column headings.
Band expiryHead(const ReportSession& s, const RuledTable& t, const QString& heading, const QString& under,
                const QStringList& captions) {
    Band h = pageHead(s, heading, 7268);
    h.elements.push_back(text(0, 880, 7268, 170, under, kBody, Qt::AlignHCenter));
    // The captions start at 1120, below the text line that ends at 1050 (880 + 170). The height is
    // that start, what the caption row returns, and 20 more.
    h.height = 1120 + t.head(h, 1120, 300, captions) + 20;
    return h;
}

// Built on the first call and then shared by SUT_TERM_R and DARBING_R, which both have four
// columns. The last edge, 7268, equals the width given to the page head.
const RuledTable& expiryTable() {
    static const RuledTable t({0, 3000, 3600, 5400, 7268}, {20, 15, 150, kBold, Qt::AlignHCenter}, {30, 15, 160, kBody}, 5);
    return t;
}

}  // namespace

// An unset SUTDATA of 0 counts as early and goes to the text. Callers take a result of 0 as "no
// known end".
int32_t probationEnd(const ContractRow& c) {
    if (c.SUTDATA >= st::dayNumber(2017, 7, 1)) return c.ISB_PB_DAT;
    if (c.ISBAND_DAT.isBlank()) return 0;
    // Only a text of the form yyyy.mm.dd is a date here.
    const QString t = c.ISBAND_DAT.str().trimmed();
    // The length is tested first, so positions 4 and 7 exist when they are read. "2016.09.15"
    // splits into 2016, 9 and 15; "2016.ab.15" gets past this line but fails the number test below
    // and gives 0.
    if (t.size() != 10 || t[4] != QLatin1Char('.') || t[7] != QLatin1Char('.')) return 0;
    bool y = false, m = false, d = false;
    const QDate day(t.left(4).toInt(&y), t.mid(5, 2).toInt(&m), t.right(2).toInt(&d));
    return y && m && d ? st::dayNumber(day) : 0;
}

QString contractKind(int code) {
    static const char* const names[] = {"terminuota",         "laikinojo darbo", "sezoninė",         "papildomo",
                                        "antraeilių pareigų", "trumpalaikė",     "nuotolinio darbo", "patarnavimo darbams"};
    // The range test guards the index: code 1 reads names[0], code 8 reads names[7], and 0 or 9
    // gives an empty text.
    return code >= 1 && code <= 8 ? QString::fromUtf8(names[code - 1]) : QString();
}

QString capacityLevel(const QString& level) {
    // A blank or non-numeric text converts to 0 and so shares the last answer with the numbers
    // other than 1 and 2.
    const int n = level.trimmed().toInt();
    if (n == 1) return QStringLiteral("30 - 55 %");
    if (n == 2) return QStringLiteral("<= 25 %");
    return QStringLiteral(">= 60 %");
}

QString expiryPeriodText(const ExpiryPeriod& p) {
    return QStringLiteral("[ ") + dotted(p.from) + QStringLiteral(", ") + dotted(p.to) + QStringLiteral(" ]");
}

std::vector<ProbationLine> probationLines(st::Context& ctx, const StaffRows& rows, const ExpiryPeriod& p) {
    // Held to the end of the function, so it spans the TAIS_RINK calls in the loop.
    ui::TableUse use(ctx.table<db::TAISEIL>());
    std::vector<ProbationLine> out;
    for (const StaffCard& z : rows.cards) {
        if (usr::DARB_ATLEISTAS(z) != 0 || usr::NE_PERS_F1(z) == 1 || usr::TAIS_RINK(ctx, z) == 0) continue;
        // Position 0 is asked for here, while contractLines passes -1 for any position. A card
        // without such a contract gets end 0 and drops out below.
        const ContractRow* c = latestContract(rows.contractsOf(z.TN), 0);
        const int32_t end = c ? probationEnd(*c) : 0;
        // With `from` 2024.06.01 and `to` 0, an end of 2025.01.10 stays and one of 2024.05.31
        // goes; with `to` 2024.06.30 both go.
        if (end == 0 || end < p.from || (p.to != 0 && end > p.to)) continue;
        // z refers into rows.cards, so the stored address holds only while the caller keeps rows
        // alive and unchanged.
        out.push_back({&z, end});
    }
    byName(out, &ProbationLine::card);
    // The name sort has to come first: this stable sort then leaves lines with the same end in
    // name order.
    std::stable_sort(out.begin(), out.end(), [](const ProbationLine& a, const ProbationLine& b) { return a.end < b.end; });
    return out;
}

std::vector<ContractLine> contractLines(st::Context& ctx, const StaffRows& rows, const ExpiryPeriod& p) {
    ui::TableUse use(ctx.table<db::TAISEIL>());
    std::vector<ContractLine> out;
    for (const StaffCard& z : rows.cards) {
        if (leftOut(z)) continue;
        const ContractRow* c = latestContract(rows.contractsOf(z.TN), -1);
        // The null test must stand first, since the next one reads through c. Only the latest
        // contract is looked at: an older one whose term ends inside the period does not bring the
        // card in.
        if (!c || !within(c->TIPAS_DAT, p) || usr::TAIS_RINK(ctx, z) != 1) continue;
        out.push_back({&z, c});
    }
    byName(out, &ContractLine::card);
    // The report groups on ST, so the cards of a unit must stand together or its heading would
    // print more than once. Being stable, the sort keeps the name order inside a unit.
    std::stable_sort(out.begin(), out.end(),
                     [](const ContractLine& a, const ContractLine& b) { return a.card->ST < b.card->ST; });
    return out;
}

std::vector<const StaffCard*> capacityLines(st::Context& ctx, const StaffRows& rows, const ExpiryPeriod& p) {
    ui::TableUse use(ctx.table<db::TAISEIL>());
    // Each name key is worked out once and kept beside its card, not rebuilt at each comparison.
    // The sort compares the keys alone, so cards with equal keys keep the order of rows.
    std::vector<std::pair<CardNameOrder, const StaffCard*>> found;
    for (const StaffCard& z : rows.cards)
        if (!leftOut(z) && within(z.INV_TERM, p) && usr::TAIS_RINK(ctx, z) == 1) found.emplace_back(nameOrder(z.PVT), &z);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const StaffCard*> out;
    out.reserve(found.size());
    for (const auto& [key, z] : found) out.push_back(z);
    return out;
}

RunResult BAND_LAIK_R(st::Context& ctx, Host& host, const ReportSession& s, const ExpiryPeriod& p) {
    const StaffRows rows = readStaff(ctx, kExpiryNeeds);
    RefNames names(ctx);
    ExportRun out;
    out.line({QStringLiteral("Bandomasis laikotarpis")});
    // The heading's date is the period's start.
    out.line({dashed(p.from)});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Vardas, pavardė"), QStringLiteral("Tab.Nr."), QStringLiteral("Padalinys"),
              QStringLiteral("Pareigos"), QStringLiteral("Bandomasis iki")});
    ProbationLine cur;
    QString unit, post;
    // The list is picked and sorted while the walk is built. The callback must set cur, unit and
    // post before e.detail, because the cells read them when the band prints.
    ListWalk<ProbationLine> walk(probationLines(ctx, rows, p), [&](Engine& e, const ProbationLine& x) {
        cur = x;
        unit = x.card->ST == 0 ? QStringLiteral("<Nenurodytas>") : names.name(2, x.card->ST);
        post = names.name(33, x.card->PAR);
        out.line({x.card->PVT.str(), QString::number(x.card->TN), unit, post, dashed(x.end)});
        e.detail(0);
    });
    Layout l;
    l.title = kExpiryTitle;
    const RuledTable t({0, 2700, 3200, 5000, 6400, 7268}, {20, 15, 150, kBold, Qt::AlignHCenter}, {30, 15, 160, kBody}, 5);
    l.pageHeader = expiryHead(s, t, QStringLiteral("Bandomasis laikotarpis"), dotted(p.from),
                              {QStringLiteral("Darbuotojas"), QStringLiteral("Tab. Nr."), QStringLiteral("Padalinys"),
                               QStringLiteral("Pareigos"), QStringLiteral("Bandomasis iki")});
    Band d = t.row(220);
    t.cell(d, 0, [&cur](const RunInfo&) { return Value(cur.card->PVT.str()); });
    t.cell(
        d, 1, [&cur](const RunInfo&) { return Value(int64_t(cur.card->TN)); }, Qt::AlignRight, QStringLiteral("@n_5b"));
    // Unit and position are cut to 30 characters for print only; the export line took them in
    // full.
    t.cell(d, 2, [&unit](const RunInfo&) { return Value(unit.left(30)); });
    t.cell(d, 3, [&post](const RunInfo&) { return Value(post.left(30)); });
    t.cell(
        d, 4, [&cur](const RunInfo&) { return Value(int64_t(cur.end)); }, Qt::AlignLeft, QStringLiteral("@d10.b"));
    l.details[0] = d;
    RunOptions ro;
    ro.perCycle = 25;
    // The export is committed after the walk, once its last row has been added.
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), ro);
}

RunResult SUT_TERM_R(st::Context& ctx, Host& host, const ReportSession& s, const ExpiryPeriod& p) {
    const StaffRows rows = readStaff(ctx, kExpiryNeeds);
    RefNames names(ctx);
    ContractLine cur;
    QString unit;
    ListWalk<ContractLine> walk(contractLines(ctx, rows, p), [&](Engine& e, const ContractLine& x) {
        cur = x;
        unit = names.name(2, x.card->ST);
        e.detail(0);
    });
    Layout l;
    l.title = kExpiryTitle;
    const RuledTable& t = expiryTable();
    l.pageHeader = expiryHead(
        s, t, QStringLiteral("Sutarties galiojimo pabaiga"), expiryPeriodText(p),
        {QStringLiteral("Pavardė"), QStringLiteral("Tab. Nr."), QStringLiteral("Sutarties tipas"), QStringLiteral("Terminas")});
    Group g;
    // cur holds no card until the first line is walked; the key then gives 0 instead of reading
    // through a null pointer.
    g.key = [&cur] { return Value(int64_t(cur.card ? int(cur.card->ST) : 0)); };
    Band gh;
    gh.height = 260;
    gh.keepWithNext = true;
    gh.elements.push_back(field(
        0, 50, 500, 170, QStringLiteral("@n_5"), [&cur](const RunInfo&) { return Value(int64_t(cur.card->ST)); }, kBold,
        Qt::AlignRight));
    gh.elements.push_back(field(
        650, 50, 5000, 170, QString(), [&unit](const RunInfo&) { return Value(unit); }, kBold));
    g.header = gh;
    l.groups.push_back(std::move(g));
    Band d = t.row(220);
    t.cell(d, 0, [&cur](const RunInfo&) { return Value(cur.card->PVT.str()); });
    t.cell(
        d, 1, [&cur](const RunInfo&) { return Value(int64_t(cur.card->TN)); }, Qt::AlignRight, QStringLiteral("@n_5b"));
    // A contract type outside 1 to 8 leaves this cell empty.
    t.cell(d, 2, [&cur](const RunInfo&) { return Value(contractKind(cur.contract->SUT_TIPAS)); });
    t.cell(
        d, 3, [&cur](const RunInfo&) { return Value(int64_t(cur.contract->TIPAS_DAT)); }, Qt::AlignLeft,
        QStringLiteral("@d10.b"));
    l.details[0] = d;
    return runReport(host, walk, std::move(l));
}

RunResult DARBING_R(st::Context& ctx, Host& host, const ReportSession& s, const ExpiryPeriod& p) {
    // No extra rows are asked for, because capacityLines uses the cards alone. A change that calls
    // contractsOf here would need kExpiryNeeds, as in the other two reports.
    const StaffRows rows = readStaff(ctx, 0);
    const StaffCard* cur = nullptr;
    ListWalk<const StaffCard*> walk(capacityLines(ctx, rows, p), [&](Engine& e, const StaffCard* z) {
        cur = z;
        e.detail(0);
    });
    Layout l;
    l.title = kExpiryTitle;
    const RuledTable& t = expiryTable();
    l.pageHeader = expiryHead(
        s, t, QStringLiteral("Darbingumo lygio galiojimo pabaiga"), expiryPeriodText(p),
        {QStringLiteral("Pavardė"), QStringLiteral("Tab. Nr."), QStringLiteral("Darbingumo lygis"), QStringLiteral("Terminas")});
    Band d = t.row(220);
    t.cell(d, 0, [&cur](const RunInfo&) { return Value(cur->PVT.str()); });
    t.cell(
        d, 1, [&cur](const RunInfo&) { return Value(int64_t(cur->TN)); }, Qt::AlignRight, QStringLiteral("@n_5b"));
    // The picking does not look at INV_GR, so a card with a blank level can arrive here and prints
    // as ">= 60 %".
    t.cell(d, 2, [&cur](const RunInfo&) { return Value(capacityLevel(cur->INV_GR.str())); });
    t.cell(
        d, 3, [&cur](const RunInfo&) { return Value(int64_t(cur->INV_TERM)); }, Qt::AlignLeft, QStringLiteral("@d10.b"));
    l.details[0] = d;
    RunOptions ro;
    ro.perCycle = 25;
    return runReport(host, walk, std::move(l), ro);
}

}  // namespace hr::reports
