/*
 * Builds three printed staff lists: the phones, the full employee list and a simple list grouped
 * by unit or collective. Cards are read by readStaff, filtered and sorted into a vector, and that
 * vector is walked; the walk's callback fills a local current record, which the bands read by
 * reference. FILTRAS3 decides who is on the two employee lists and chosenCards sorts them by a
 * series of keys, which ListOrder supplies for the full list. These two also write an export line
 * per card and commit the export after the walk.
 */
#include "hr/reports/employee_lists.h"

#include "dialogs/values.h"
#include "hr/core/state.h"
#include "hr/employees/filters.h"
#include "hr/reports/layout.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <algorithm>

namespace hr::reports {

using namespace rpt;

// Lists the cards for which DIRBO gives 1 on `today` and which have an extra row; without that row
// a card is left out even when it has a work phone. Sort 1 goes by work phone, then mobile, then
// name; another value goes by name, then work phone. Cards equal in those keys stay in the order
// they were read.
std::vector<PhoneLine> phoneLines(st::Context& ctx, int sort, int32_t today) {
    const StaffRows rows = readStaff(ctx, N_EXTRA);
    std::vector<std::pair<CardNameOrder, PhoneLine>> out;
    for (const StaffCard& z : rows.cards) {
        if (z.NAUD_POZ == 1) continue;
        const ExtraRow* extra = rows.extraOf(z.TN);
        if (!extra || emp::DIRBO(ctx, z, today) != 1) continue;
        out.push_back({nameOrder(z.PVT), {z.TN, z.PVT.str(), z.TTN, extra->MBTEL.str()}});
    }
    std::stable_sort(out.begin(), out.end(), [sort](const auto& a, const auto& b) {
        if (sort == 1) {
            // The work phone is compared as a number, so cards with 0 come ahead of the real
            // numbers, while mobiles compare as text and the same number written differently sorts
            // elsewhere.
            if (a.second.workPhone != b.second.workPhone) return a.second.workPhone < b.second.workPhone;
            if (a.second.mobile != b.second.mobile) return a.second.mobile < b.second.mobile;
            return a.first < b.first;
        }
        if (a.first != b.first) return a.first < b.first;
        return a.second.workPhone < b.second.workPhone;
    });
    std::vector<PhoneLine> lines;
    lines.reserve(out.size());
    for (auto& [key, l] : out) lines.push_back(std::move(l));
    return lines;
}

RunResult DARB_TEL_R(st::Context& ctx, Host& host, const ReportSession& s, int sort) {
    PhoneLine cur;
    ListWalk<PhoneLine> walk(phoneLines(ctx, sort, app::today()), [&](Engine& e, const PhoneLine& l) {
        cur = l;
        e.detail(0);
    });
    Layout l;
    l.title = kPhonesTitle;
    const RuledTable t({0, 3500, 5000, 7000}, {20, 30, 170, kBold, Qt::AlignHCenter}, {30, 15, 170, kBody}, 5);
    Band h = pageHead(s, QStringLiteral("Darbuotojų telefonai"), 7268);
    h.height =
        960 +
        t.head(h, 960, 280,
               {QStringLiteral("Pavardė, vardas"), QStringLiteral("Darbo telefonas"), QStringLiteral("Mobilusis telefonas")}) +
        20;
    l.pageHeader = h;
    Band d = t.row(220);
    t.cell(d, 0, [&cur](const RunInfo&) { return Value(cur.name); });
    t.cell(
        d, 1, [&cur](const RunInfo&) { return Value(int64_t(cur.workPhone)); }, Qt::AlignRight, QStringLiteral("@n_10b"));
    t.cell(d, 2, [&cur](const RunInfo&) { return Value(cur.mobile); });
    l.details[0] = d;
    RunOptions ro;
    ro.perCycle = 100;
    ro.tellEmpty = true;
    ro.cancelText = QStringLiteral("Cancel");
    return runReport(host, walk, std::move(l), ro);
}

// Reads "kind|unit", so "1|25" is kind 1 in unit 25. A part that is missing or not a number
// becomes 0, which for the unit means no limit: "3" alone gives kind 3 over the units. The date is
// not in the argument, and FILTRAS3 uses it for kind 1.
ListChoice ListChoice::fromArgument(const QString& argument) {
    const QStringList parts = argument.split(QLatin1Char('|'));
    ListChoice c;
    c.kind = parts.value(0).trimmed().toInt();
    c.unit = parts.value(1).trimmed().toInt();
    return c;
}

// Judges one card in two stages: the kind chooses by the card's state, then company, unit and
// TAIS_RINK can only take a card away. An unknown kind lists nobody. ignoreAll is handed on to
// DARB_DIRB, and chosenCards passes the same pointer for the whole run over the cards.
bool FILTRAS3(st::Context& ctx, const ListChoice& c, const QString& firm, const StaffCard& z, bool* ignoreAll) {
    const int32_t out = usr::DARB_ATLEISTAS(z);
    // Kinds 0 to 2 refuse a card whose NAUD_POZ is not 0, while kind 3 wants exactly 1 and kind 4
    // does not look at it.
    const bool unused = z.NAUD_POZ != 0;
    bool pass = false;
    switch (c.kind) {
        case 0: pass = !unused; break;
        case 1:
            pass = z.SD10.str() != QLatin1String("1") && z.POBUDIS.str() != QLatin1String("8") &&
                   usr::DARB_DIRB(ctx, z.TN, c.date, z.DPDAT, out, z.PVT.str(), ignoreAll) == 1 && !unused;
            break;
        case 2: pass = out != 0 && !unused; break;
        case 3: pass = z.NAUD_POZ == 1; break;
        case 4: pass = z.SD10 == "1" && !(z.POBUDIS == "8"); break;
        default: break;
    }
    if (pass && emp::FILTRAS2(firm, z) == 0) pass = false;
    if (pass && c.unit != 0 && c.unit != z.ST) pass = false;
    if (pass && usr::TAIS_RINK(ctx, z) != 1) pass = false;
    return pass;
}

QString modeLine(const ListChoice& c) {
    switch (c.kind) {
        case 0: return QStringLiteral("(visi darbuotojai)");
        case 1: return QStringLiteral("(tik dirbantys datai ") + app::shortDate(c.date) + QStringLiteral(" )");
        case 2: return QStringLiteral("(tik atleisti)");
        case 3: return QStringLiteral("(nenaudojamos kort.)");
        default: return QString();
    }
}

QString ListOrder::lineText(Field f) {
    switch (f) {
        case PVT: return QStringLiteral("Pagal pavardę vardą");
        case TN: return QStringLiteral("Pagal tab. Nr.");
        case ST: return QStringLiteral("Pagal struktūrinį padalinį");
        case KKL: return QStringLiteral("Pagal kolektyvą");
        case TKA: return QStringLiteral("Pagal tarifinę kategoriją");
        case DPDAT: return QStringLiteral("Pagal darbų pradžios datą");
        case ATDAT: return QStringLiteral("Pagal atleidimo iš darbo datą");
    }
    return QString();
}

// Swaps the entry with the one before it, which raises its weight in the sort, since chosenCards
// compares entries from the front. The first entry and an index outside the list are left alone.
void ListOrder::moveUp(int i) {
    if (i > 0 && i < int(entries.size())) std::swap(entries[size_t(i)], entries[size_t(i - 1)]);
}
void ListOrder::moveDown(int i) {
    if (i >= 0 && i + 1 < int(entries.size())) std::swap(entries[size_t(i)], entries[size_t(i + 1)]);
}
void ListOrder::flip(int i) {
    if (i >= 0 && i < int(entries.size())) entries[size_t(i)].descending = !entries[size_t(i)].descending;
}

// Writes the order as signed field names: PVT ascending, then DPDAT descending gives
// "+ZM0:PVT,-ZM0:DPDAT". `names` is indexed by the Field value, so the two have to keep the same
// order when a field is added.
QString ListOrder::text() const {
    static const char* const names[] = {"ZM0:PVT", "ZM0:TN", "ZM0:ST", "ZM0:KKL", "ZM0:TKA", "ZM0:DPDAT", "ZM0:ATDAT"};
    QStringList parts;
    for (const Entry& e : entries) parts << QLatin1Char(e.descending ? '-' : '+') + QLatin1String(names[e.field]);
    return parts.join(QLatin1Char(','));
}

namespace {

// The cards of the mode in the order's sort: the name by its key's order.
std::vector<StaffCard> chosenCards(st::Context& ctx, const StaffRows& rows, const ListChoice& c,
                                   const std::vector<ListOrder::Entry>& order, bool* ignoreAll) {
    const QString firm = emp::companyCode(ctx);
    ui::TableUses uses{ui::TableUses::Use(ctx.table<db::PASKYR>()), ui::TableUses::Use(ctx.table<db::TAISEIL>())};
    // Holds pointers into rows.cards, so sorting moves small entries and not whole cards; the
    // cards are copied out at the end, while rows still lives.
    std::vector<std::pair<CardNameOrder, const StaffCard*>> out;
    for (const StaffCard& z : rows.cards)
        if (FILTRAS3(ctx, c, firm, z, ignoreAll)) out.emplace_back(nameOrder(z.PVT), &z);
    auto value = [](const StaffCard& z, ListOrder::Field f) -> int64_t {
        switch (f) {
            case ListOrder::TN: return z.TN;
            case ListOrder::ST: return z.ST;
            case ListOrder::KKL: return z.KKL;
            case ListOrder::TKA: return z.TKA;
            case ListOrder::DPDAT: return z.DPDAT;
            case ListOrder::ATDAT: return z.ATDAT;
            // Serves PVT, which the comparison below handles by its name key and does not send
            // here.
            default: return 0;
        }
    };
    // Compares key by key and stops at the first difference. With ST descending, units 5 and 3
    // give cmp 1, so 5 goes first. Descending tests cmp > 0 instead of negating the ascending
    // answer, because equal cards have to give false both ways or std::stable_sort would lose the
    // strict order it requires.
    std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
        for (const ListOrder::Entry& e : order) {
            int cmp = 0;
            if (e.field == ListOrder::PVT) cmp = a.first < b.first ? -1 : (b.first < a.first ? 1 : 0);
            else {
                const int64_t x = value(*a.second, e.field), y = value(*b.second, e.field);
                cmp = x < y ? -1 : (y < x ? 1 : 0);
            }
            if (cmp != 0) return e.descending ? cmp > 0 : cmp < 0;
        }
        return false;
    });
    std::vector<StaffCard> cards;
    cards.reserve(out.size());
    for (const auto& [key, z] : out) cards.push_back(*z);
    return cards;
}

QString unitLine(RefNames& n, int unit) {
    return unit == 0 ? QString()
                     : QStringLiteral("Strukt. padalinys: ") + QString::number(unit) + QLatin1Char(' ') + n.name(2, unit);
}

}  // namespace

std::vector<StaffCard> listCards(st::Context& ctx, const StaffRows& rows, const ListChoice& c, const ListOrder& order,
                                 bool* ignoreAll) {
    return chosenCards(ctx, rows, c, {order.entries.begin(), order.entries.end()}, ignoreAll);
}

namespace {

// The card being printed, refilled by the walk. The full list uses mobile and units, the grouped
// one group and groupText; count runs over the whole list in the first and restarts with the group
// in the second.
struct ListCurrent {
    StaffCard card{};
    QString post, mobile, units;
    int64_t group = 0;
    QString groupText;
    int64_t count = 0;
};

// Lays the page header shared by both employee lists: the title, two centred lines at 880 and
// 1050, then the column heads at 1260. It takes the table that also makes the rows, so that heads
// and cells keep the same columns.
Band listHead(const ReportSession& s, const QString& mode, const QString& second, const QStringList& heads, const RuledTable& t) {
    Band h = pageHead(s, QStringLiteral("DARBUOTOJŲ SĄRAŠAS"), 7268);
    h.elements.push_back(text(0, 880, 7268, 170, mode, kBody, Qt::AlignHCenter));
    h.elements.push_back(text(0, 1050, 7268, 170, second, kBody, Qt::AlignHCenter));
    h.height = 1260 + t.head(h, 1260, 340, heads) + 20;
    return h;
}

}  // namespace

// Prints a row per card, with a contact band under it when the card has a unit, collective,
// address, e-mail, home or work phone, and a total at the end. The card goes to the export before
// its row is printed. names, rows, cur and out are used from callbacks, so they have to outlive
// runReport.
RunResult DARB_R(st::Context& ctx, Host& host, const ReportSession& s, const ListChoice& c, const ListOrder& order) {
    const StaffRows rows = readStaff(ctx, N_EXTRA);
    std::vector<StaffCard> cards = listCards(ctx, rows, c, order, &hr::state().ATA.NUTRAUKTI_CIKLA);
    RefNames names(ctx);
    ExportRun out;
    out.line({QStringLiteral("DARBUOTOJŲ SĄRAŠAS")});
    out.line({modeLine(c)});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral(" ")});
    // Fourteen heads for fourteen values: the two blank ones stand over the names that follow the
    // collective's and the unit's number. A column added here has to be added to the line in the
    // walk too.
    out.line({QStringLiteral("Tab.Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Pareigos"),
              QStringLiteral("Asmens kodas"), QStringLiteral("Darbų pradžios data"), QStringLiteral("Darbų pabaigos data"),
              QStringLiteral("Adresas"), QStringLiteral("El. paštas"), QStringLiteral("Namų telefonas"),
              QStringLiteral("Darbo telefonas"), QStringLiteral("Kolektyvas"), QStringLiteral(" "), QStringLiteral("Padalinys"),
              QStringLiteral(" ")});
    ListCurrent cur;
    ListWalk<StaffCard> walk(std::move(cards), [&](Engine& e, const StaffCard& z) {
        cur.card = z;
        ++cur.count;
        cur.post = names.name(33, z.PAR);
        const ExtraRow* extra = rows.extraOf(z.TN);
        cur.mobile = extra ? app::rclip(extra->MBTEL.str()) : QString();
        out.line({QString::number(z.TN), z.PVT.str(), names.post(z.PAR), QString::number(z.ASM_KOD.value().toInt()),
                  app::shortDate(z.DPDAT), app::shortDate(z.ATDAT), app::rclip(z.ADR.str()), app::rclip(z.EMAIL.str()),
                  z.NTN ? QString::number(z.NTN) : QString(), z.TTN ? QString::number(z.TTN) : QString(), QString::number(z.KKL),
                  names.name(9, z.KKL), QString::number(z.ST), names.name(2, z.ST)});
        e.detail(0);
        if (z.ST != 0 || z.KKL != 0 || !z.ADR.isBlank() || !z.EMAIL.isBlank() || z.NTN != 0 || z.TTN != 0) {
            // cur lives through the whole walk, so the text of an earlier card has to be cleared
            // first. Unit 3 with collective 7 gives "Padalinys: 3 ...,  Kolektyvas: 7 ...";
            // without a unit the comma is left out.
            cur.units.clear();
            if (z.ST != 0)
                cur.units = QStringLiteral("Padalinys: ") + QString::number(z.ST) + QLatin1Char(' ') + names.name(2, z.ST);
            if (z.KKL != 0)
                cur.units = (cur.units.trimmed().isEmpty() ? QString() : cur.units.trimmed() + QStringLiteral(",  ")) +
                            QStringLiteral("Kolektyvas: ") + QString::number(z.KKL) + QLatin1Char(' ') + names.name(9, z.KKL);
            e.detail(1);
        }
    });
    Layout l;
    l.title = kListTitle;
    const RuledTable t({0, 500, 2700, 4300, 4650, 5000, 5950, 6600, 7268}, {20, 15, 150, kBold, Qt::AlignHCenter},
                       {30, 15, 160, kBody}, 5);
    l.pageHeader = listHead(s, modeLine(c), unitLine(names, c.unit),
                            {QStringLiteral("Tab. Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Pareigos"),
                             QStringLiteral("Tar. kat.\nI"), QStringLiteral("\nII"), QStringLiteral("Asmens kodas"),
                             QStringLiteral("Data\nPriėmimo"), QStringLiteral("\nAtleidimo")},
                            t);
    Band d = t.row(200, RuledTable::Rules::None);
    t.cell(
        d, 0, [&cur](const RunInfo&) { return Value(int64_t(cur.card.TN)); }, Qt::AlignRight, QStringLiteral("@n_5b"));
    t.cell(d, 1, [&cur](const RunInfo&) { return Value(cur.card.PVT.str()); });
    t.cell(d, 2, [&cur](const RunInfo&) { return Value(cur.post); });
    t.cell(
        d, 3, [&cur](const RunInfo&) { return Value(int64_t(cur.card.TKA)); }, Qt::AlignRight, QStringLiteral("@n_3b"));
    t.cell(
        d, 4, [&cur](const RunInfo&) { return Value(int64_t(cur.card.TKA2)); }, Qt::AlignRight, QStringLiteral("@n_3b"));
    t.cell(d, 5, [&cur](const RunInfo&) { return Value(identityText(cur.card)); });
    t.cell(
        d, 6, [&cur](const RunInfo&) { return Value(int64_t(cur.card.DPDAT)); }, Qt::AlignLeft, QStringLiteral("@d10-b"));
    t.cell(
        d, 7, [&cur](const RunInfo&) { return Value(int64_t(cur.card.ATDAT)); }, Qt::AlignLeft, QStringLiteral("@d10-b"));
    l.details[0] = d;
    Band contact;
    contact.height = 520;
    contact.elements.push_back(field(
        500, 0, 6700, 160, QString(),
        [&cur](const RunInfo&) {
            return Value(QStringLiteral("Adresas: ") + app::rclip(cur.card.ADR.str()) + QStringLiteral(", el. paštas ") +
                         app::rclip(cur.card.EMAIL.str()));
        },
        kSmall));
    contact.elements.push_back(field(
        500, 170, 6700, 160, QString(),
        [&cur](const RunInfo&) {
            // A phone of 0 prints as nothing, while its label stays.
            auto n = [](int32_t v) { return v ? QString::number(v) : QString(); };
            return Value(QStringLiteral("Tel. n. ") + n(cur.card.NTN) + QStringLiteral(", d. ") + n(cur.card.TTN) +
                         QStringLiteral(", mob. ") + cur.mobile);
        },
        kSmall));
    contact.elements.push_back(field(
        500, 340, 6700, 160, QString(), [&cur](const RunInfo&) { return Value(cur.units); }, kSmall));
    l.details[1] = contact;
    Band sum;
    sum.height = 300;
    sum.elements.push_back(text(500, 80, 1600, 170, QStringLiteral("Viso darbuotojų:"), kBold));
    // The summary comes after the last card has raised the count, so the figure is the number of
    // cards listed.
    sum.elements.push_back(field(
        2100, 80, 800, 170, QString(), [&cur](const RunInfo&) { return Value(cur.count); }, kBold));
    l.summary = sum;
    RunOptions ro;
    ro.tellEmpty = true;
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), ro);
}

// Prints a shorter list under headings by unit or collective. It asks readStaff for no additional
// rows, since nothing here uses the extra ones, and its keys are fixed: the group first, then the
// name. The unit chosen in `c` still limits the cards, but the second heading line tells the
// grouping instead.
RunResult DARB_R_SIMPLE(st::Context& ctx, Host& host, const ReportSession& s, const ListChoice& c, bool byCollective) {
    const StaffRows rows = readStaff(ctx, 0);
    std::vector<ListOrder::Entry> order = {{byCollective ? ListOrder::KKL : ListOrder::ST}, {ListOrder::PVT}};
    std::vector<StaffCard> cards = chosenCards(ctx, rows, c, order, &hr::state().ATA.NUTRAUKTI_CIKLA);
    RefNames names(ctx);
    const QString orderLine = byCollective ? QStringLiteral("(pagal kolektyvą)") : QStringLiteral("(pagal padalinį)");
    ExportRun out;
    out.line({QStringLiteral("DARBUOTOJŲ SĄRAŠAS")});
    out.line({modeLine(c)});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Tab.Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Pareigos"),
              QStringLiteral("Asmens kodas"), QStringLiteral("Darbų pradžios data"), QStringLiteral("Darbų pabaigos data"),
              QStringLiteral("Padalinys/Kolektyvas")});
    ListCurrent cur;
    bool first = true;
    ListWalk<StaffCard> walk(std::move(cards), [&](Engine& e, const StaffCard& z) {
        const int64_t group = byCollective ? z.KKL : z.ST;
        // The old group is compared before cur is refilled; the other way round the two would be
        // equal and the count would not restart.
        if (first || group != cur.group) cur.count = 0;
        first = false;
        cur.card = z;
        cur.group = group;
        ++cur.count;
        // Set before the export line, which carries it as the last column. Cards with group 0
        // gather under one fixed text instead of a looked-up name.
        cur.groupText = group == 0 ? QStringLiteral("*Nenurodytas*") : names.name(byCollective ? 9 : 2, int(group));
        cur.post = names.name(33, z.PAR);
        out.line({QString::number(z.TN), z.PVT.str(), names.post(z.PAR), QString::number(z.ASM_KOD.value().toInt()),
                  app::shortDate(z.DPDAT), app::shortDate(z.ATDAT), cur.groupText});
        e.detail(0);
    });
    Layout l;
    l.title = kListTitle;
    const RuledTable t({0, 500, 2900, 4900, 5950, 6600, 7268}, {20, 15, 150, kBold, Qt::AlignHCenter}, {30, 15, 160, kBody}, 5);
    l.pageHeader = listHead(s, modeLine(c), orderLine,
                            {QStringLiteral("Tab. Nr."), QStringLiteral("Pavardė, vardas"), QStringLiteral("Pareigos"),
                             QStringLiteral("Asmens kodas"), QStringLiteral("Data\nPriėmimo"), QStringLiteral("\nAtleidimo")},
                            t);
    // The group breaks when cur.group changes between rows. This relies on the cards being sorted
    // by that same KKL or ST; in another order one unit could be headed several times.
    Group g;
    g.key = [&cur] { return Value(cur.group); };
    Band gh;
    gh.height = 240;
    gh.keepWithNext = true;
    gh.elements.push_back(field(
        0, 40, 7268, 180, QString(), [&cur](const RunInfo&) { return Value(cur.groupText); }, kBold));
    g.header = gh;
    Band gf;
    gf.height = 260;
    gf.elements.push_back(text(500, 40, 1600, 170, QStringLiteral("Viso darbuotojų:"), kBold));
    gf.elements.push_back(field(
        2100, 40, 800, 170, QString(), [&cur](const RunInfo&) { return Value(cur.count); }, kBold));
    g.footer = gf;
    l.groups.push_back(std::move(g));
    Band d = t.row(200, RuledTable::Rules::None);
    t.cell(
        d, 0, [&cur](const RunInfo&) { return Value(int64_t(cur.card.TN)); }, Qt::AlignRight, QStringLiteral("@n_5b"));
    t.cell(d, 1, [&cur](const RunInfo&) { return Value(cur.card.PVT.str()); });
    t.cell(d, 2, [&cur](const RunInfo&) { return Value(cur.post); });
    t.cell(d, 3, [&cur](const RunInfo&) { return Value(identityText(cur.card)); });
    t.cell(
        d, 4, [&cur](const RunInfo&) { return Value(int64_t(cur.card.DPDAT)); }, Qt::AlignLeft, QStringLiteral("@d10-b"));
    t.cell(
        d, 5, [&cur](const RunInfo&) { return Value(int64_t(cur.card.ATDAT)); }, Qt::AlignLeft, QStringLiteral("@d10-b"));
    l.details[0] = d;
    RunOptions ro;
    ro.tellEmpty = true;
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), ro);
}

}  // namespace hr::reports
