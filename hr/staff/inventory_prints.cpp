/*
 * Prints the inventory rows with STATUSAS 0, as a list or a handover act for one employee and as a
 * detailed or summed report over many. Each run opens its tables, reads the rows into a vector and
 * passes them to a ListWalk. The walk's callback copies each row into one shared current record,
 * which the layout's cells read through a pointer or reference when the line is printed. That
 * record must therefore outlive the run and be filled before e.detail(0). The two reports over
 * many employees also write an export line in the same callback and commit the export after the
 * walk.
 */
#include "hr/staff/inventory_prints.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/contracts/order_texts.h"
#include "hr/core/state.h"
#include "refs/pavad.h"
#include "report/export.h"
#include "report/picture.h"
#include "report/ruled_table.h"
#include "storage/errors.h"
#include "storage/lookups.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace hr::staff {

namespace {

using namespace rpt;

FontSpec arial(double pt, bool bold = false) { return font(QStringLiteral("Arial"), pt, bold); }

// The row being printed and its item's name.
struct Line {
    db::INVENTORIUS_Rec row{};
    QString item;
};

const QStringList kCaptions = {QStringLiteral("Išdavimo\ndata"), QStringLiteral("Inventorius"), QStringLiteral("Vertė"),
                               QStringLiteral("Kiekis"), QStringLiteral("Komentaras")};

// The ruled columns both prints share: date, item, value, quantity, comment.
RuledTable itemTable() {
    // Six boundaries make five columns, for example the value from 3900 to 5000. A new column
    // needs a boundary here, a caption in kCaptions and a cell in itemRow. The last boundary,
    // 7268, is also the width of the centred titles.
    return RuledTable({0, 1000, 3900, 5000, 6100, 7268}, {20, 20, 170, arial(8, true), Qt::AlignHCenter},
                      {30, 30, 180, arial(8)});
}

void companyLines(Band& h, const ReportSession& s) {
    // Each line keeps its own place: when the second is empty, the third still stands at 360 and
    // nothing moves up.
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, 180 * i, 4500, 180, s.company[i], arial(8)));
}

// The head of the issued-inventory pages: the company lines, the page
// number and the title.
Band titledHead(const ReportSession& s) {
    // The height is left unset, since each caller adds its own lines below the title and then sets
    // it.
    Band h;
    companyLines(h, s);
    // A field and not a text, because the number is known only when the page is printed.
    h.elements.push_back(field(
        5000, 0, 2268, 180, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr.: ") + QString::number(i.page)); }, arial(8),
        Qt::AlignRight));
    h.elements.push_back(text(0, 650, 7268, 260, QStringLiteral("IŠDUOTAS INVENTORIUS"), arial(12, true), Qt::AlignHCenter));
    return h;
}

// The detail line; `dateStyle` the issue date's picture.
Band itemRow(const RuledTable& t, const Line* cur, const QString& dateStyle) {
    // The cells keep the pointer and not the row, so one band serves all rows; `cur` must live as
    // long as the layout is used.
    Band d = t.row(220);
    t.cell(
        d, 0, [cur](const RunInfo&) { return Value(int64_t(cur->row.INV_DATA.value())); }, Qt::AlignHCenter, dateStyle);
    t.cell(d, 1, [cur](const RunInfo&) {
        const int code = int(cur->row.KOD.value());
        // A code of 0 prints as blank: code 12 gives "12 " and the name, code 0 gives a space and
        // the name.
        return Value((code ? QString::number(code) : QString()) + QLatin1Char(' ') + cur->item);
    });
    t.cell(
        d, 2, [cur](const RunInfo&) { return Value(cur->row.VERTE.value()); }, Qt::AlignRight, QStringLiteral("@n-_12.2b"));
    t.cell(
        d, 3, [cur](const RunInfo&) { return Value(cur->row.KIEKIS.value()); }, Qt::AlignRight, QStringLiteral("@n-_12.3b"));
    t.cell(d, 4, [cur](const RunInfo&) { return Value(cur->row.KOMENTARAS.str()); });
    return d;
}

Layout listLayout(const ReportSession& s, const QString& employee, const Line* cur) {
    Layout l;
    l.title = kInventoryTitle;
    Band h = titledHead(s);
    h.elements.push_back(text(0, 950, 7268, 220, employee, arial(10, true), Qt::AlignHCenter));
    const RuledTable t = itemTable();
    // head() adds the captions at 1300 and returns their height, so the band ends just under them.
    h.height = 1300 + t.head(h, 1300, 400, kCaptions);
    // The band is copied here, so an element added to `h` later would not reach the page.
    l.pageHeader = h;
    l.details[0] = itemRow(t, cur, QStringLiteral("@d10.b"));
    return l;
}

Layout actLayout(const ReportSession& s, const QString& dateLine, const QString& statement, const QString& position,
                 const QString& employee, const Line* cur) {
    Layout l;
    l.title = kActTitle;
    Band h;
    // Only the company lines are taken from the shared head, so the act carries neither the page
    // number nor the list's title.
    companyLines(h, s);
    h.elements.push_back(
        text(0, 650, 7268, 300, QStringLiteral("PRIĖMIMO - PERDAVIMO AKTAS"), arial(14, true), Qt::AlignHCenter));
    h.elements.push_back(text(0, 1000, 7268, 220, dateLine, arial(10), Qt::AlignHCenter));
    // The statement is const and replace() works in place, hence the copy. The box runs from 1350
    // to 2050 and so ends above the table, which starts at 2150.
    Element e = text(0, 1350, 7268, 700, QString(statement).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), arial(10));
    e.multiline = true;
    h.elements.push_back(e);
    const RuledTable t = itemTable();
    h.height = 2150 + t.head(h, 2150, 400, kCaptions);
    // The statement is part of the page header, so it stands above the items on every page.
    l.pageHeader = h;
    l.details[0] = itemRow(t, cur, QStringLiteral("@d17b"));
    // The signatures below the items: the one handing over fills his in
    // by hand.
    Band f;
    // Draws one signing block at height `y`: the role, then three ruled places with a small
    // caption under each.
    auto signature = [&f](int y, const QString& who, const QString& what) {
        f.elements.push_back(text(0, y, 1000, 200, who, arial(10, true)));
        const QString captions[] = {QStringLiteral("(pareigos)"), QStringLiteral("(parašas)"),
                                    QStringLiteral("(Vardas ir pavardė)")};
        // `what` holds the position and the name as two lines: the first goes to the first place,
        // the second to the third. The middle place stays empty for the signature, and a null
        // `what` leaves all three empty.
        const QString values[] = {what.isNull() ? QString() : what.section(QLatin1Char('\n'), 0, 0), QString(),
                                  what.isNull() ? QString() : what.section(QLatin1Char('\n'), 1, 1)};
        for (int i = 0; i < 3; ++i) {
            // The places start at 1100, 3200 and 5300; each is 1900 wide, which leaves a gap of
            // 200 and ends the last at 7200.
            const int x = 1100 + 2100 * i;
            f.elements.push_back(text(x, y, 1900, 200, values[i], arial(9), Qt::AlignHCenter));
            f.elements.push_back(line(x, y + 210, 1900, 0, 5));
            f.elements.push_back(text(x, y + 220, 1900, 160, captions[i], arial(7), Qt::AlignHCenter));
        }
    };
    signature(300, QStringLiteral("Perdavė:"), QString());
    signature(900, QStringLiteral("Priėmė:"), position + QLatin1Char('\n') + employee);
    // The second block starts at 900 and its captions end at 900 + 220 + 160 = 1280, so a block
    // moved down needs a greater height.
    f.height = 1300;
    l.summary = f;
    return l;
}

// Shared by the list and the act. `cur` must be the same Line the layout was built with, since the
// callback writes it and the cells read it.
RunResult runLines(st::Context& ctx, Host& host, std::vector<db::INVENTORIUS_Rec> rows, Line* cur, Layout layout) {
    st::LookupCache names;
    // Armed before the walk starts, so the item names looked up for each row go through the cache.
    st::LookupScope armed(ctx, names);
    ListWalk<db::INVENTORIUS_Rec> walk(std::move(rows), [&ctx, cur](Engine& e, const db::INVENTORIUS_Rec& r) {
        // The row and its name are set before detail(), which prints whatever `cur` holds at that
        // moment.
        cur->row = r;
        cur->item = app::rclip(dlg::PAVADIN(ctx, 155, int(r.KOD.value())));
        e.detail(0);
    });
    RunOptions o;
    o.perCycle = 50;
    o.tellEmpty = true;
    return runReport(host, walk, std::move(layout), o);
}

}  // namespace

// Seeks to the employee's first row in the key and reads on until another staff number comes, so
// the rows are in date order without a sort.
std::vector<db::INVENTORIUS_Rec> issuedRows(st::Context& ctx, int tn, const QString* act) {
    auto& t = ctx.table<db::INVENTORIUS>();
    std::vector<db::INVENTORIUS_Rec> out;
    t.clear();
    t.rec.TN = int16_t(tn);
    // Lower than any date, so rows without a date are found too.
    t.rec.INV_DATA = INT32_MIN;
    t.setFrom(db::INVENTORIUS::TN_KEY);
    const QString wanted = act ? app::rclip(*act) : QString();
    while (t.next() && t.rec.TN == tn) {
        if (t.rec.STATUSAS != 0) continue;
        // Both sides are clipped, so "A12   " matches "A12". A null `act` takes all numbers, while
        // a blank one takes only rows with a blank number.
        if (act && app::rclip(t.rec.INV_NR.str()) != wanted) continue;
        out.push_back(t.rec);
    }
    // E_EOF is the normal end of the walk. Another error is told, but the rows read so far are
    // still returned.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("INVENTORIUS"));
    // Cleared so that the end of this walk is not taken for an error by later code on the same
    // context.
    ctx.error().clear();
    return out;
}

// The number always fills ten places: "15" gets eight blanks after it, and one of twelve
// characters loses its last two.
QString actDateLine(int32_t day, const QString& number) {
    const contracts::DateWords w = contracts::wordsOf(day);
    return w.year + QStringLiteral(" m. ") + w.month + QStringLiteral(" mėn. ") + w.day + QStringLiteral(" d.  Nr.:  ") +
           number.leftJustified(10, QLatin1Char(' '), true);
}

// The line break is written as "\r\n"; actLayout turns it into a plain newline for printing.
QString actStatement(const QString& company1, const QString& company2, const QString& employee, const st::Decimal& total,
                     const QString& currency) {
    return QStringLiteral("    Šiuo aktu pažymima, kad ") + app::rclip(company1) + app::rclip(company2) +
           QStringLiteral(" perdavė žemiau išvardintą turtą, o ") + app::rclip(dlg::ZMOGUS(employee, 2)) + QLatin1Char(' ') +
           app::rclip(dlg::ZMOGUS(employee, 1)) + QStringLiteral(" jį priėmė.\r\n    Turto vertė ") +
           rpt::format(QStringLiteral("@n12.2"), Value(total)) + QLatin1Char(' ') + currency.left(3) + QLatin1Char('.');
}

RunResult INVENTOR_R(st::Context& ctx, Host& host, const ReportSession& s, const db::ZM01D_Rec& employee) {
    ui::TableUses uses{ctx.table<db::INVENTORIUS>(), {ctx.table<db::PAVAD>(), 0}};
    // The tables must be open before issuedRows() reads; if they are not, the empty result is
    // returned and nothing is printed.
    if (!uses.ok()) return {};
    Line cur;
    return runLines(ctx, host, issuedRows(ctx, employee.TN), &cur, listLayout(s, employee.PVT.str(), &cur));
}

RunResult INVENTOR_R_AKTAS(st::Context& ctx, Host& host, const ReportSession& s, const db::ZM01D_Rec& employee,
                           const db::INVENTORIUS_Rec& row) {
    ui::TableUses uses{ctx.table<db::INVENTORIUS>(), ctx.table<db::ZIM14>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) return {};
    const QString number = row.INV_NR.str();
    // Only the number selects the rows. The date of `row` goes into the act's date line, so rows
    // of that number with another date are included.
    std::vector<db::INVENTORIUS_Rec> rows = issuedRows(ctx, employee.TN, &number);
    // The whole act's value, exactly, so every page states the same.
    st::Decimal total;
    // Summed before the layout is built, because the statement is a fixed text by the time the
    // pages are printed.
    for (const db::INVENTORIUS_Rec& r : rows) total += r.VERTE.value();
    auto& z = ctx.table<db::ZIM14>();
    z.set(-1);
    // Without a ZIM14 record the cleared one is used, so the act is still printed, with the
    // company's names blank.
    if (!z.next()) z.clear();
    // A missing record is no failure here, so its error must not stay on the context.
    ctx.error().clear();
    const QString statement =
        actStatement(z.rec.IP.str(), z.rec.IP2.str(), employee.PVT.str(), total, dlg::PAVADIN(ctx, 22, z.rec.VAL_KOD));
    Line cur;
    Layout l = actLayout(s, actDateLine(row.INV_DATA, number), statement, app::rclip(dlg::PAVADIN(ctx, 33, employee.PAR)),
                         employee.PVT.str(), &cur);
    return runLines(ctx, host, std::move(rows), &cur, std::move(l));
}

// ---------------------------------------------------------------- the reports over every employee

int inventoryVariant() { return hr::state().INVENTOR_TIP; }
// Kept in the shared hr state: an InventoryParams already filled in does not change with it.
void setInventoryVariant(int variant) { hr::state().INVENTOR_TIP = variant; }

// All the conditions must hold, and a code of 0 always passes. With unit 2 and the rest 0, the
// cards with ST 2 are taken, less those for which NE_PERS_F1 gives 1.
bool inventoryFilter(const InventoryParams& p, const db::ZM01D_Rec& card) {
    return (p.collective == 0 || p.collective == card.KKL) && (p.unit == 0 || p.unit == card.ST) &&
           (p.department == 0 || p.department == card.DEPART) && (p.tn == 0 || p.tn == card.TN) && usr::NE_PERS_F1(card) != 1;
}

QString inventoryUnitLine(st::Context& ctx, const InventoryParams& p) {
    // With no unit chosen the line is null, but the page head and the export still keep its place.
    if (!p.unit) return QString();
    return QStringLiteral("Struktūrinis padalinys: ") + QString::number(p.unit) + QLatin1Char(' ') +
           app::rclip(dlg::PAVADIN(ctx, 2, p.unit));
}

QString inventoryCollectiveLine(st::Context& ctx, const InventoryParams& p) {
    if (!p.collective) return QString();
    return QStringLiteral("Kolektyvas: ") + QString::number(p.collective) + QLatin1Char(' ') +
           app::rclip(dlg::PAVADIN(ctx, 9, p.collective));
}

namespace {

// The cards the filters take with their employees' names, read in one walk
// of the cards.  A row of a staff number without a card counts as one of a
// cleared card.
struct Cards {
    // Staff number to name, only for the cards that passed the filter; `known` also holds those
    // that did not.
    std::unordered_map<int, QString> taken;
    bool cardless = false;
    std::unordered_set<int> known;  // every staff number with a card
    // The name of the row's employee when he is taken, else null.
    const QString* name(int tn) const {
        // Static, so the pointer to the blank name stays valid after the call. A pointer into
        // `taken` is valid only while this Cards lives.
        static const QString none;
        auto it = taken.find(tn);
        if (it != taken.end()) return &it->second;
        // The test of `known` tells a row without a card from one whose card was filtered out;
        // without it the second kind would come back with a blank name.
        return cardless && !known.count(tn) ? &none : nullptr;
    }
};

Cards cardsOf(st::Context& ctx, const InventoryParams& p) {
    Cards c;
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.set(-1);
    while (z.next()) {
        // Entered before the filter is asked, since name() relies on `known` holding the refused
        // cards too.
        c.known.insert(int(z.rec.TN));
        if (inventoryFilter(p, z.rec)) c.taken.emplace(int(z.rec.TN), z.rec.PVT.str());
    }
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("ZM01D"));
    ctx.error().clear();
    // A cleared card has zero codes, so choosing a collective, unit, department or staff number
    // leaves out the rows without a card.
    c.cardless = inventoryFilter(p, db::ZM01D_Rec{});
    z.clear();
    return c;
}

}  // namespace

std::vector<IssuedRow> issuedRowsOf(st::Context& ctx, const InventoryParams& p) {
    // Each table once, as stored: the cards the filters take, then the
    // issued rows, sorted once into their key's order (rows of one employee
    // and date in the order they were added, as in the key).
    const Cards cards = cardsOf(ctx, p);
    std::vector<IssuedRow> read;
    // The rows' keys with their places: sorting them moves no record.
    std::vector<std::tuple<int, int32_t, size_t>> order;
    auto& t = ctx.table<db::INVENTORIUS>();
    t.clear();
    t.set(-1);
    while (t.next()) {
        // Not in the key: a row without employee and date.
        if (t.rec.STATUSAS != 0 || (t.rec.TN == 0 && t.rec.INV_DATA == 0)) continue;
        if (const QString* name = cards.name(t.rec.TN)) {
            // read.size() is taken before the row is added, so it is the place the row is about to
            // get; the two lines cannot change places.
            order.emplace_back(t.rec.TN, t.rec.INV_DATA, read.size());
            read.push_back({t.rec, *name});
        }
    }
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("INVENTORIUS"));
    ctx.error().clear();
    // The place is the last part of the key, so rows of equal employee and date keep their reading
    // order though std::sort is not stable.
    std::sort(order.begin(), order.end());
    std::vector<IssuedRow> out;
    out.reserve(read.size());
    // Each place occurs once in `order`, so every row is moved out exactly once; `read` is of no
    // use afterwards.
    for (const auto& [tn, date, at] : order) out.push_back(std::move(read[at]));
    return out;
}

std::vector<ItemTotal> issuedTotals(st::Context& ctx, const InventoryParams& p) {
    const Cards cards = cardsOf(ctx, p);
    // The map is ordered, so the totals come out by rising item code without a sort.
    std::map<int, ItemTotal> totals;
    auto& t = ctx.table<db::INVENTORIUS>();
    t.set(-1);
    while (t.next()) {
        // Only whether the pointer is null matters here: a row without a card may be taken with a
        // blank name.
        if (t.rec.STATUSAS != 0 || !cards.name(t.rec.TN)) continue;
        // The first row of a code creates its entry with zero sums.
        ItemTotal& s = totals[int(t.rec.KOD.value())];
        s.code = int(t.rec.KOD.value());
        s.quantity += t.rec.KIEKIS.value();
        s.value += t.rec.VERTE.value();
    }
    ctx.error().clear();
    std::vector<ItemTotal> out;
    out.reserve(totals.size());
    for (auto& [code, s] : totals) out.push_back(s);
    return out;
}

namespace {

// The page head both reports share: the company lines, the page number,
// the title and the filter lines.
Band reportHead(const ReportSession& s, const QString& unitLine, const QString& collectiveLine) {
    Band h = titledHead(s);
    // Both filter lines are placed even when empty, so the head is 1400 high whichever filters are
    // chosen.
    h.elements.push_back(text(0, 950, 7268, 200, unitLine, arial(9)));
    h.elements.push_back(text(0, 1150, 7268, 200, collectiveLine, arial(9)));
    h.height = 1400;
    return h;
}

// A report over every employee's rows: nothing to print is told, and its
// export is written once the walk is done.
template <typename W>
RunResult runWithExport(Host& host, W& walk, Layout l, ExportRun& out) {
    RunOptions o;
    o.perCycle = 500;
    o.tellEmpty = true;
    // The export is committed by the run and not by the caller, so `out` must stay alive until
    // runReport returns.
    o.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), o);
}

QStringList exportHead(const QString& unitLine, const QString& collectiveLine) {
    // Always five lines; those of one blank separate the title and the filters from the captions.
    return {QStringLiteral("IŠDUOTAS INVENTORIUS"), QStringLiteral(" "), unitLine, collectiveLine, QStringLiteral(" ")};
}

}  // namespace

RunResult INVENTOR_R2(st::Context& ctx, Host& host, const ReportSession& s, const InventoryParams& p) {
    ui::TableUses uses{ctx.table<db::INVENTORIUS>(), ctx.table<db::ZM01D>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) return {};
    st::LookupCache names;
    st::LookupScope armed(ctx, names);
    std::vector<IssuedRow> rows = issuedRowsOf(ctx, p);
    const QString unitLine = inventoryUnitLine(ctx, p), collectiveLine = inventoryCollectiveLine(ctx, p);
    ExportRun out;
    for (const QString& l : exportHead(unitLine, collectiveLine)) out.line({l});
    out.line({QStringLiteral("Tabelinis Nr."), QStringLiteral("Darbuotojas"), QStringLiteral("Išdavimo data"),
              QStringLiteral("Inventorius"), QStringLiteral(" "), QStringLiteral("Vertė"), QStringLiteral("Kiekis"),
              QStringLiteral("Kometaras")});
    Layout l;
    l.title = kInventoryTitle;
    l.pageHeader = reportHead(s, unitLine, collectiveLine);
    // Two current records: `cur` feeds the employee's head, `line` the item cells, which expect a
    // Line.
    IssuedRow cur;
    Line line;
    const RuledTable t = itemTable();
    Group g;
    // Grouping by staff number needs the rows of one employee side by side, as issuedRowsOf sorts
    // them; otherwise his head would be printed again at each change.
    g.key = [&cur] { return Value(int64_t(cur.row.TN.value())); };
    Band gh;
    gh.elements.push_back(field(
        0, 60, 500, 200, QStringLiteral("@n_4B"), [&cur](const RunInfo&) { return Value(int64_t(cur.row.TN.value())); },
        arial(9, true), Qt::AlignRight));
    gh.elements.push_back(field(
        600, 60, 5000, 200, QString(), [&cur](const RunInfo&) { return Value(cur.name); }, arial(9, true)));
    // The captions belong to the group head, so they are repeated under each employee's name and
    // not only once a page.
    gh.height = 300 + t.head(gh, 300, 400, kCaptions);
    g.header = gh;
    l.groups.push_back(g);
    l.details[0] = itemRow(t, &line, QStringLiteral("@d10.b"));
    ListWalk<IssuedRow> walk(std::move(rows), [&](Engine& e, const IssuedRow& r) {
        cur = r;
        line.row = r.row;
        line.item = app::rclip(dlg::PAVADIN(ctx, 155, int(r.row.KOD.value())));
        // Written in the same step as the printed line, so both list the same rows in the same
        // order. The item code has its own column here, and a 0 is written as "0".
        out.line({QString::number(r.row.TN), r.name, contracts::dashedDate(r.row.INV_DATA), QString::number(r.row.KOD.value()),
                  line.item, r.row.VERTE.value().toString(2), r.row.KIEKIS.value().toString(3), r.row.KOMENTARAS.str()});
        e.detail(0);
    });
    return runWithExport(host, walk, std::move(l), out);
}

RunResult INVENTOR_R3(st::Context& ctx, Host& host, const ReportSession& s, const InventoryParams& p) {
    ui::TableUses uses{ctx.table<db::INVENTORIUS>(), ctx.table<db::ZM01D>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) return {};
    std::vector<ItemTotal> totals = issuedTotals(ctx, p);
    const QString unitLine = inventoryUnitLine(ctx, p), collectiveLine = inventoryCollectiveLine(ctx, p);
    ExportRun out;
    for (const QString& l : exportHead(unitLine, collectiveLine)) out.line({l});
    out.line({QStringLiteral("Inventorius"), QStringLiteral(" "), QStringLiteral("Vertė"), QStringLiteral("Kiekis")});
    Layout l;
    l.title = kInventoryTitle;
    Band h = reportHead(s, unitLine, collectiveLine);
    const RuledTable t({0, 4000, 5600, 7268}, {20, 20, 170, arial(8, true), Qt::AlignHCenter}, {30, 30, 180, arial(8)});
    // The captions start where the shared head ends, at 1400, and their height is then added to
    // it.
    h.height += t.head(h, h.height, 300, {QStringLiteral("Inventorius"), QStringLiteral("Vertė"), QStringLiteral("Kiekis")});
    l.pageHeader = h;
    ItemTotal cur;
    QString item;
    Band d = t.row(220);
    t.cell(d, 0,
           [&](const RunInfo&) { return Value((cur.code ? QString::number(cur.code) : QString()) + QLatin1Char(' ') + item); });
    t.cell(
        d, 1, [&cur](const RunInfo&) { return Value(cur.value); }, Qt::AlignRight, QStringLiteral("@n-_13.2b"));
    t.cell(
        d, 2, [&cur](const RunInfo&) { return Value(cur.quantity); }, Qt::AlignRight, QStringLiteral("@n-_13.3b"));
    l.details[0] = d;
    ListWalk<ItemTotal> walk(std::move(totals), [&](Engine& e, const ItemTotal& r) {
        cur = r;
        // Each code occurs once in the totals, so its name is looked up once without a cache.
        item = app::rclip(dlg::PAVADIN(ctx, 155, r.code));
        out.line({QString::number(r.code), item, r.value.toString(2), r.quantity.toString(3)});
        e.detail(0);
    });
    return runWithExport(host, walk, std::move(l), out);
}

}  // namespace hr::staff
