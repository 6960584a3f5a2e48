/*
 * Reads the routes into memory in an order given as text and prints them from that copy. orderText
 * joins the sort entries into the text and routesInOrder parses it back, so the sign and field
 * spellings must agree between them. routesReport walks the resulting vector and hands each record
 * to the layout through one shared pointer.
 */
#include "fleet/lists/routes.h"

#include "storage/errors.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>

namespace fleet {

std::vector<SortEntry> routeSortEntries() {
    return {{QLatin1Char('+'), QStringLiteral("Pagal kodą"), QStringLiteral("WEM:KOD")},
            {QLatin1Char('+'), QStringLiteral("Pagal pavadinimą"), QStringLiteral("WEM:PAV")}};
}

QString orderText(const std::vector<SortEntry>& entries) {
    QStringList parts;
    for (const SortEntry& e : entries) parts << QString(e.sign) + e.field;
    return parts.join(QLatin1Char(','));
}

namespace {

// A name as the keys that ignore case order it.
QByteArray nameKey(const db::WEMARS_Rec& r) {
    QByteArray b(r.PAV.data(), r.PAV.clippedLen());
    // The cast to uint8_t keeps letters above 127 from reaching the table function as negative
    // values where char is signed.
    for (char& c : b) c = char(st::upperCp1257(uint8_t(c)));
    return b;
}

struct Row {
    db::WEMARS_Rec rec;
    QByteArray name;
};

}  // namespace

std::vector<db::WEMARS_Rec> routesInOrder(st::Context& ctx, const QString& order) {
    // Each term of the order in turn; the code breaks what is left tied.
    struct Term {
        bool byName;
        bool descending;
    };
    // "+WEM:PAV,-WEM:KOD" becomes {by name, ascending} and {by code, descending}. A term without a
    // sign ascends, and one naming another field is dropped without ending the parse.
    std::vector<Term> terms;
    for (const QString& part : order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        const bool desc = p.startsWith(QLatin1Char('-'));
        const QString field = (p.startsWith(QLatin1Char('-')) || p.startsWith(QLatin1Char('+'))) ? p.mid(1) : p;
        if (field.compare(QLatin1String("WEM:PAV"), Qt::CaseInsensitive) == 0) terms.push_back({true, desc});
        else if (field.compare(QLatin1String("WEM:KOD"), Qt::CaseInsensitive) == 0) terms.push_back({false, desc});
    }
    // The rows come in code order and a code is unique: when the code leads
    // the order, that order is already the answer (or its reverse), and no
    // name needs a key.
    const bool codeLeads = terms.empty() || !terms.front().byName;

    auto& t = ctx.table<db::WEMARS>();
    ui::TableUse use(t, 1);
    std::vector<db::WEMARS_Rec> out;
    std::vector<QByteArray> names;
    t.clear();
    t.setFrom(db::WEMARS::KOD_UNI_KEY);
    while (t.next()) {
        out.push_back(t.rec);
        // Grows in step with the records, so the same index in both vectors means the same route
        // until they are paired below.
        if (!codeLeads) names.push_back(nameKey(t.rec));
    }
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("WEMARS"));
    // Even a complete walk can end with E_EOF set; clearing it keeps the caller from taking the
    // normal end for a failure.
    ctx.error().clear();
    if (codeLeads) {
        if (!terms.empty() && terms.front().descending) std::reverse(out.begin(), out.end());
        return out;
    }
    std::vector<Row> rows;
    rows.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i) rows.push_back({out[i], std::move(names[i])});
    // Stability carries the code order through ties: under "-WEM:PAV", routes "Ab" with code 7 and
    // "AB" with code 2 have equal keys and stay as read, 2 before 7.
    std::stable_sort(rows.begin(), rows.end(), [&terms](const Row& a, const Row& b) {
        for (const Term& k : terms) {
            int c = k.byName ? (a.name < b.name   ? -1
                                : b.name < a.name ? 1
                                                  : 0)
                             : (a.rec.KOD < b.rec.KOD   ? -1
                                : b.rec.KOD < a.rec.KOD ? 1
                                                        : 0);
            // Negating the three-way result, rather than the final answer, leaves equal rows
            // equal, as the sort's strict ordering requires.
            if (k.descending) c = -c;
            if (c) return c < 0;
        }
        return false;
    });
    for (size_t i = 0; i < rows.size(); ++i) out[i] = rows[i].rec;
    return out;
}

namespace {

using namespace rpt;

const FontSpec kSmall = font(QStringLiteral("Arial"), 8);
const FontSpec kBody = font(QStringLiteral("Arial"), 9);
const FontSpec kBold = font(QStringLiteral("Arial"), 9, true);

// Takes the address of the caller's record pointer because the layout is built before the walk
// reaches a row; the field functions follow it each time they are evaluated.
Layout routesLayout(const ReportSession& s, const db::WEMARS_Rec* const* cur) {
    Layout l;
    l.title = kRoutesTitle;
    Band h = listPageHead(
        s, QStringLiteral("MARŠRUTAI"), kSmall, [](int page) { return QStringLiteral("Puslapio Nr.: ") + QString::number(page); },
        QStringLiteral("yyyy-MM-dd"));
    h.elements.push_back(line(0, 960, 7268, 0, 10));
    h.elements.push_back(text(0, 980, 5800, 190, QStringLiteral("Pavadinimas"), kBold));
    h.elements.push_back(text(6000, 980, 1268, 190, QStringLiteral("Kodas"), kBold, Qt::AlignRight));
    h.elements.push_back(line(0, 1190, 7268, 0, 10));
    // Leaves 40 units between the lower rule at 1190 and the first detail line. The code column
    // ends at 6000 + 1268 = 7268, flush with both rules.
    h.height = 1230;
    l.pageHeader = h;
    Band d;
    d.height = 190;
    d.elements.push_back(field(
        0, 0, 5900, 190, QStringLiteral("@s70"), [cur](const RunInfo&) { return Value((*cur)->PAV.str()); }, kBody));
    d.elements.push_back(field(
        6000, 0, 1268, 190, QStringLiteral("@n_4B"), [cur](const RunInfo&) { return Value(int64_t((*cur)->KOD)); }, kBody,
        Qt::AlignRight));
    l.details[0] = d;
    return l;
}

}  // namespace

rpt::RunResult routesReport(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const QString& order) {
    const db::WEMARS_Rec* cur = nullptr;
    ListWalk<db::WEMARS_Rec> walk(routesInOrder(ctx, order), [&cur](Engine& e, const db::WEMARS_Rec& r) {
        // Must be set before the band is requested: the detail fields dereference this pointer
        // without a null check.
        cur = &r;
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 1000;
    o.tellEmpty = true;
    return runReport(host, walk, routesLayout(s, &cur), o);
}

}  // namespace fleet
