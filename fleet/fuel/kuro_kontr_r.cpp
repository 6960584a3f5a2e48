/*
 * Prints the fuel control of one month in two forms: a list of the vehicles that
 * vehiclesOutOfRange picks, and a landscape sheet with the rows of one vehicle. Both entry
 * functions read the month under the wait window, copy what they need out of the data and let it
 * go before printing. A walk then sets a shared row pointer and asks for the band, whose fields
 * read through that pointer. The general form also fetches asset names and sorts by make.
 */
#include "fleet/fuel/kuro_kontr_r.h"

#include "dialogs/messages.h"
#include "fleet/fuel/fuel_control.h"
#include "storage/errors.h"
#include "storage/run.h"
#include "tables/accounting.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>

namespace fleet {

namespace {

using namespace rpt;

const FontSpec kSmall = font(QStringLiteral("Arial"), 8);
const FontSpec kBold = font(QStringLiteral("Arial"), 8, true);

// Both parts are filled with zeros: year 2024 and month 3 give "2024.03".
QString period(int year, int month) {
    return QStringLiteral("%1.%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString pageNumber(int page) { return QStringLiteral("Puslapio Nr. ") + QString::number(page); }

// The data is gathered under the shared wait window.
struct Waiting {
    Waiting() { dlg::LANGAS_P(1, 0); }
    // Closing in the destructor ties the window to the gathering block: it goes when the block
    // ends, also when an exception unwinds it, and so before the report is run.
    ~Waiting() { dlg::LANGAS_P(0); }
};

// A listed vehicle of the general report.
struct Listed {
    int32_t inv = 0;
    // The name stays blank until assetNames fills it from another table.
    QString make, plate, name;
};

// The fixed-asset names of the listed vehicles, read in one walk over the
// range of their numbers; a vehicle without a card keeps a blank name.
void assetNames(st::Context& ctx, std::vector<Listed>& listed) {
    // With no vehicles the two iterators below would be the end of the list, which must not be
    // dereferenced.
    if (listed.empty()) return;
    auto [lo, hi] =
        std::minmax_element(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.inv < b.inv; });
    // For vehicles 12, 40 and 900 the walk reads the cards from 12 to 900, those of unlisted
    // numbers too, in place of one lookup per vehicle.
    const int32_t from = lo->inv, to = hi->inv;
    // Filled with try_emplace, so if a number comes up twice the first card's name is kept.
    std::unordered_map<int32_t, QString> names;
    auto& k = ctx.table<db::KORTA>();
    ui::TableUse use(k, 1);
    k.clear();
    k.rec.INV = from;
    // Sets only the start; the loop's own test against the highest number ends the walk.
    k.setFrom(db::KORTA::INV_KEY);
    while (k.next() && k.rec.INV <= to) names.try_emplace(k.rec.INV, k.rec.PAV.str());
    // After a failed read the names found so far are still used, and the other vehicles print
    // without one.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("KORTA"));
    ctx.error().clear();
    for (Listed& l : listed)
        if (auto n = names.find(l.inv); n != names.end()) l.name = n->second;
}

// Takes the address of the caller's row pointer, as no row is current yet when the layout is
// built; the fields follow it while printing. Period and headings are fixed texts of the page
// header.
Layout generalLayout(const ReportSession& s, int year, int month, const Listed* const* cur) {
    Layout l;
    l.title = kFuelControlTitle;
    Band h = listPageHead(s, QStringLiteral("Kuro  kontrolė"), kSmall, pageNumber, QStringLiteral("yyyy.MM.dd"));
    h.elements.push_back(text(0, 870, 7268, 190, period(year, month), kSmall, Qt::AlignHCenter));
    h.elements.push_back(line(0, 1100, 7268, 0, 10));
    h.elements.push_back(text(0, 1120, 3000, 190, QStringLiteral("Automobilis"), kBold));
    h.elements.push_back(text(3100, 1120, 1500, 190, QStringLiteral("Markė"), kBold));
    h.elements.push_back(text(4700, 1120, 1500, 190, QStringLiteral("Valstybinis num."), kBold));
    h.elements.push_back(text(6300, 1120, 968, 190, QStringLiteral("Inv. Nr."), kBold, Qt::AlignRight));
    h.elements.push_back(line(0, 1330, 7268, 0, 10));
    h.height = 1370;
    l.pageHeader = h;
    Band d;
    d.height = 190;
    d.elements.push_back(field(
        0, 0, 3000, 190, QStringLiteral("@s35"), [cur](const RunInfo&) { return Value((*cur)->name); }, kSmall));
    d.elements.push_back(field(
        3100, 0, 1500, 190, QStringLiteral("@s12"), [cur](const RunInfo&) { return Value((*cur)->make); }, kSmall));
    d.elements.push_back(field(
        4700, 0, 1500, 190, QStringLiteral("@s8"), [cur](const RunInfo&) { return Value((*cur)->plate); }, kSmall));
    d.elements.push_back(field(
        6300, 0, 968, 190, QStringLiteral("@n_7b"), [cur](const RunInfo&) { return Value(int64_t((*cur)->inv)); }, kSmall,
        Qt::AlignRight));
    // The key must be the number that the walk passes to Engine::detail.
    l.details[0] = d;
    return l;
}

// The columns of the detailed report across a landscape page.
constexpr int kWidth = 10693;

// The vehicle is written into the page header as text while the layout is built; only the rows are
// read later, through cur. The columns have to fit kWidth: the last starts at 8950 and is 1743
// wide, which gives 10693.
Layout detailedLayout(const ReportSession& s, int year, int month, const db::AUT_Rec& a, const FuelControlRow* const* cur) {
    Layout l;
    l.title = kFuelControlTitle;
    l.landscape = true;
    Band h = listPageHead(s, QStringLiteral("Kuro  kontrolė"), kSmall, pageNumber, QStringLiteral("yyyy.MM.dd"), kWidth);
    h.elements.push_back(text(0, 870, kWidth, 190, period(year, month), kSmall, Qt::AlignHCenter));
    // The number is trimmed because its picture can pad it, while the tank's size is padded on
    // purpose: 60 takes four places, with two spaces before it.
    QString vehicle = QStringLiteral("Automobilis: ") + format(QStringLiteral("@n_7"), int64_t(a.INV)).trimmed() +
                      QStringLiteral("  ") + vehicleLabel(a) + QStringLiteral("  Bakas (S) ") +
                      QStringLiteral("%1").arg(a.BAK_S, 4);
    // The second tank is named only when it has a size.
    if (a.BAK_D != 0) vehicle += QStringLiteral("  Bakas (D) ") + QStringLiteral("%1").arg(a.BAK_D, 4);
    h.elements.push_back(text(0, 1080, kWidth, 190, vehicle, kBold));
    h.elements.push_back(line(0, 1300, kWidth, 0, 10));
    // A heading has an upper row at 1320 and a lower one at 1490, and an empty lower text is left
    // out. A group heading is one call and its columns are others: "Sunaudota kuro" spans 5550 to
    // 6900, just as (S) and (D) below it do together.
    const auto head = [&h](int x, int w, const char* top, const char* bottom, Qt::Alignment al = Qt::AlignLeft) {
        h.elements.push_back(text(x, 1320, w, 170, QString::fromUtf8(top), kBold, al));
        if (*bottom) h.elements.push_back(text(x, 1490, w, 170, QString::fromUtf8(bottom), kBold, al));
    };
    head(0, 600, "Laikot.", "");
    head(650, 1700, "Vairuotojas", "");
    head(2400, 2600, "Maršrutas", "");
    head(5050, 450, "Km", "", Qt::AlignRight);
    head(5550, 1350, "Sunaudota kuro", "", Qt::AlignHCenter);
    head(5550, 650, "", "(S)", Qt::AlignRight);
    head(6250, 650, "", "(D)", Qt::AlignRight);
    head(6950, 1950, "Kuro likutis", "", Qt::AlignHCenter);
    head(6950, 650, "", "(S)", Qt::AlignRight);
    head(7950, 650, "", "(D)", Qt::AlignRight);
    head(8950, 1743, "Pastabos", "");
    h.elements.push_back(line(0, 1680, kWidth, 0, 10));
    h.height = 1720;
    l.pageHeader = h;

    Band d;
    d.height = 180;
    // The pointer to member lets one helper serve all the text columns; the row itself is looked
    // up at print time. The helper below does the same for decimals, aligned right.
    const auto txt = [&d, cur](int x, int w, const char* pic, QString FuelControlRow::*m) {
        d.elements.push_back(field(
            x, 0, w, 180, QString::fromLatin1(pic), [cur, m](const RunInfo&) { return Value((*cur)->*m); }, kSmall));
    };
    const auto num = [&d, cur](int x, int w, const char* pic, st::Decimal FuelControlRow::*m) {
        d.elements.push_back(field(
            x, 0, w, 180, QString::fromLatin1(pic), [cur, m](const RunInfo&) { return Value((*cur)->*m); }, kSmall,
            Qt::AlignRight));
    };
    txt(0, 600, "@s10", &FuelControlRow::days);
    txt(650, 1700, "@s35", &FuelControlRow::driverName);
    txt(2400, 2600, "@s70", &FuelControlRow::route);
    d.elements.push_back(field(
        5050, 0, 450, 180, QStringLiteral("@n_7b"), [cur](const RunInfo&) { return Value(int64_t((*cur)->km)); }, kSmall,
        Qt::AlignRight));
    num(5550, 650, "@n-_10.2b", &FuelControlRow::usedS);
    num(6250, 650, "@n-_10.2b", &FuelControlRow::usedD);
    // Unlike the usage columns, the balances have a picture without the closing b, so a zero
    // balance is printed and not left blank.
    num(6950, 650, "@n-_10.2", &FuelControlRow::balanceS);
    // The mark has no heading of its own and stands in the gap after its balance: that column ends
    // at 7600, the mark takes 7660 to 7940 and the next column starts at 7950.
    txt(7660, 280, "@s3", &FuelControlRow::markS);
    num(7950, 650, "@n-_10.2", &FuelControlRow::balanceD);
    txt(8660, 280, "@s3", &FuelControlRow::markD);
    txt(8950, 1743, "@s30", &FuelControlRow::note);
    l.details[0] = d;

    Band legend;
    legend.height = 700;
    legend.elements.push_back(line(0, 40, kWidth, 0, 10));
    legend.elements.push_back(text(0, 100, 5000, 180, QStringLiteral("K - panaudota kita kuro kortelė"), kSmall));
    legend.elements.push_back(text(0, 280, 5000, 180, QStringLiteral("B0 - bakas tuščias"), kSmall));
    legend.elements.push_back(text(0, 460, 5000, 180, QStringLiteral(">B - viršyta bako talpa"), kSmall));
    // As the summary it comes once, after the last row, and not on each page.
    l.summary = legend;
    return l;
}

}  // namespace

rpt::RunResult kuro_kontr_r2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year, int month) {
    std::vector<Listed> listed;
    {
        Waiting wait;
        st::Run run(ctx);
        // Lives only inside this block, so make and plate are copied into the list as strings.
        const FuelControlData d = readFuelControl(ctx, year, month);
        for (int32_t inv : vehiclesOutOfRange(d)) {
            // at() throws for an unknown key, so this relies on the picked numbers being keys of
            // the same data.
            const db::AUT_Rec& a = d.vehicles.at(inv);
            listed.push_back({inv, a.MAR.str(), a.VALN.str(), QString()});
        }
        assetNames(ctx, listed);
    }
    // By make; a make's vehicles by inventory number (they come ascending).
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.make < b.make; });
    // Must outlive the run, since both the walk and the layout hold its address.
    const Listed* cur = nullptr;
    ListWalk<Listed> walk(std::move(listed), [&cur](Engine& e, const Listed& r) {
        cur = &r;
        e.detail(0);
    });
    return runReport(host, walk, generalLayout(s, year, month, &cur));
}

rpt::RunResult kuro_kontr_r01(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year, int month, int32_t inv) {
    std::vector<FuelControlRow> rows;
    db::AUT_Rec vehicle;
    {
        Waiting wait;
        const FuelControlData d = readFuelControl(ctx, year, month, inv, true);
        rows = fuelControlRows(d, inv);
        // Copied because the data ends with the block while the layout still needs the vehicle.
        // The number must be among the vehicles read, or at() throws.
        vehicle = d.vehicles.at(inv);
    }
    const FuelControlRow* cur = nullptr;
    ListWalk<FuelControlRow> walk(std::move(rows), [&cur](Engine& e, const FuelControlRow& r) {
        // Has to come before the detail call, which reads the fields of this row through the
        // pointer.
        cur = &r;
        e.detail(0);
    });
    return runReport(host, walk, detailedLayout(s, year, month, vehicle, &cur));
}

}  // namespace fleet
