/*
 * Builds the monthly journal of issued waybills and lays it out for printing. journalRows first
 * settles which KLAPAI records are kept, then walks the drivers, vehicles and route lines, storing
 * only what those records refer to, and joins the rows from memory at the end. journalReport walks
 * the finished rows and points one shared pointer at the current row; the cells of journalLayout
 * read through it, so it must be set before each detail band is produced.
 */
#include "fleet/waybills/kl_zurnal_r.h"

#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "fleet/waybills/waybill_numbers.h"
#include "report/ruled_table.h"
#include "storage/errors.h"
#include "storage/run.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace fleet {

void proposeJournalPeriod(const QDate& today) {
    int year = today.year(), month = today.month() - 1;
    // In January the month is 0 at this point, so the wrap has to come before the values are
    // stored.
    wrapMonth(year, month);
    fleetState().MET_NUO = int16_t(year);
    fleetState().MEN_NUO = int16_t(month);
}

std::vector<JournalRow> journalRows(st::Context& ctx, int year, int month) {
    auto& k = ctx.table<db::KLAPAI>();
    auto& z = ctx.table<db::ZM01D>();
    auto& a = ctx.table<db::AUT>();
    auto& b = ctx.table<db::F44B>();
    // The check below picks KLAPAI by its position, uses[3], so reordering this list means
    // changing that index. Only KLAPAI is required; the other tables are tested before their walks
    // and just leave columns blank when closed.
    ui::TableUse uses[] = {ui::TableUse(z, 0), ui::TableUse(ctx.table<db::PAVAD>(), 0), ui::TableUse(b, 1), ui::TableUse(k, 1),
                           ui::TableUse(a, 1)};
    std::vector<JournalRow> rows;
    if (!uses[3].ok()) return rows;
    st::Run run(ctx);
    // The month's issued waybills, the first of each text kept.
    std::vector<db::KLAPAI_Rec> issued;
    k.clear();
    k.rec.MT = int16_t(year);
    k.rec.M = uint8_t(month);
    // Only year and month are set, so the walk begins at the month's first record and stops at the
    // first one of another month.
    k.setFrom(db::KLAPAI::INV_KEY);
    while (k.next() && k.rec.MT == year && k.rec.M == month) issued.push_back(k.rec);
    ui::walkEnded(ctx, QStringLiteral("KLAPAI"));
    if (issued.empty()) return rows;
    SeriesTexts texts;
    texts.load(ctx);
    // In the order of the texts, compared as text; of equal texts the
    // stable order keeps the first read first, which is the one kept.
    std::vector<std::pair<QString, const db::KLAPAI_Rec*>> kept;
    // The pairs point into `issued`, which must not grow or be reordered from here on.
    kept.reserve(issued.size());
    QString series;  // the waybills of a vehicle come series by series
    for (const db::KLAPAI_Rec& r : issued) {
        // The series is converted again only when its stored bytes differ from those of the record
        // before. The first test keeps &r - 1 from reaching in front of the vector.
        if (&r == issued.data() || std::memcmp(r.SER.data(), (&r - 1)->SER.data(), sizeof r.SER) != 0) series = r.SER.str();
        // The cut comes before the comparison, so texts that agree in their first 20 characters
        // count as one waybill.
        kept.emplace_back(texts.text(r.NR, series).left(20), &r);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    kept.erase(std::unique(kept.begin(), kept.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
               kept.end());
    // Both tables below are walked whole, and these sets let the walks store only the rows some
    // kept waybill needs.
    std::unordered_set<int16_t> drivers;
    std::unordered_set<int32_t> vehicles;
    for (const auto& k : kept) {
        drivers.insert(k.second->TN);
        vehicles.insert(k.second->INV);
    }
    // The drivers' names and the vehicles, each table read once.
    std::unordered_map<int16_t, QString> names;
    if (z.isOpen()) {
        z.clear();
        z.set(db::ZM01D::TN_KEY);
        while (z.next())
            if (drivers.count(z.rec.TN)) names.emplace(int16_t(z.rec.TN), z.rec.PVT.str());
        ui::walkEnded(ctx, QStringLiteral("ZM01D"));
    }
    std::unordered_map<int32_t, std::pair<QString, QString>> cars;
    if (a.isOpen()) {
        a.clear();
        a.set(db::AUT::INV_KEY);
        while (a.next())
            if (vehicles.count(a.rec.INV)) cars.emplace(int32_t(a.rec.INV), std::pair{a.rec.MAR.str(), a.rec.VALN.str()});
        ui::walkEnded(ctx, QStringLiteral("AUT"));
    }
    // The first line of each waybill: the month's lines in the order driver,
    // series, number, day; the first of a driver, series and number wins.
    // Only the issued waybills' lines are looked at, their series compared
    // as stored, without trailing blanks.
    struct First {
        std::string series;
        QString route;
    };
    // Packs driver and number into one key: driver 5 and number 7 give 5 * 2^32 + 7 = 21474836487.
    // Going through unsigned types keeps the sign bits of a negative number from spilling into the
    // driver's half.
    auto lineKey = [](int16_t tn, int32_t nr) { return (uint64_t(uint16_t(tn)) << 32) | uint32_t(nr); };
    auto seriesOf = [](const st::Str<9>& s) { return std::string(s.data(), size_t(s.clippedLen())); };
    std::unordered_map<uint64_t, std::vector<First>> firstRoute;
    firstRoute.reserve(kept.size());
    // Seeding the map first lets the walk drop the lines of other waybills with one lookup. Each
    // entry holds a list because the same driver and number can occur under several series.
    for (const auto& k : kept) firstRoute.try_emplace(lineKey(k.second->TN, k.second->NR));
    if (b.isOpen()) {
        b.clear();
        b.rec.MT = int16_t(year);
        b.rec.M = uint8_t(month);
        b.setFrom(db::F44B::INV2_KEY);
        while (b.next() && b.rec.MT == year && b.rec.M == month) {
            auto it = firstRoute.find(lineKey(b.rec.TN, b.rec.DN));
            if (it == firstRoute.end()) continue;
            std::vector<First>& f = it->second;
            // A view into the record buffer, good only until the next read; it is copied into a
            // string when the entry is stored.
            const std::string_view series(b.rec.SSAK2.data(), size_t(b.rec.SSAK2.clippedLen()));
            if (std::none_of(f.begin(), f.end(), [&](const First& x) { return x.series == series; }))
                f.push_back({std::string(series), b.rec.MARSRUT.str()});
        }
        ui::walkEnded(ctx, QStringLiteral("F44B"));
    }
    rows.reserve(kept.size());
    for (auto& [text, r] : kept) {
        JournalRow j;
        // Takes the text out of `kept`, which is not read for it again.
        j.LAPNR = std::move(text);
        j.DATA = st::dayNumber(r->MT, r->M, 1);
        if (auto it = names.find(r->TN); it != names.end()) j.VAIR = it->second;
        if (auto it = cars.find(r->INV); it != cars.end()) std::tie(j.MARKE, j.VALST_NR) = it->second;
        if (auto it = firstRoute.find(lineKey(r->TN, r->NR)); it != firstRoute.end()) {
            // Driver and number alone may also match a line of another series, so the series
            // decides which route is taken. Without a match the route stays blank.
            const std::string series = seriesOf(r->SER);
            for (const First& f : it->second)
                if (f.series == series) j.MARSRUT = f.route.left(50);
        }
        rows.push_back(std::move(j));
    }
    return rows;
}

namespace {

using namespace rpt;

// The lambda runs once at start-up, so the font can be adjusted and still end up const.
const FontSpec kSmall = [] {
    FontSpec f = font(QStringLiteral("Arial"), 8);
    f.italic = true;
    return f;
}();
const FontSpec kHead = font(QStringLiteral("Arial"), 8, true);
const FontSpec kCell = font(QStringLiteral("Arial Narrow"), 8);
const FontSpec kRoute = font(QStringLiteral("Arial Narrow"), 7);

// The journal's columns, in order.
enum { cNr, cDate, cDriver, cMake, cPlate, cRoute, cSign };
constexpr int kWidth = 7750, kRow = 208;

// `cur` is the address of the caller's row pointer, not a row: the layout is built before any row
// is current, and the cells follow the pointer each time they are evaluated. The pointer variable
// must therefore outlive the report run.
Layout journalLayout(const ReportSession& s, const QString& period, const JournalRow* const* cur) {
    Layout l;
    l.title = kJournalTitle;
    l.marginLeft = l.marginTop = 250;
    // What remains of 8268 beside the left margin and the table: 8268 - 250 - 7750 = 268.
    l.marginRight = 8268 - 250 - kWidth;
    Band h = listPageHead(
        s, QStringLiteral("Kelionės lapų žurnalas"), kSmall,
        [](int page) { return QStringLiteral("Puslapio Nr. ") + format(QStringLiteral("@n_4b"), val(page)); },
        QStringLiteral("yyyy.MM.dd"));
    h.elements.push_back(text(0, 860, kWidth, 190, period, font(QStringLiteral("Arial"), 9), Qt::AlignHCenter));
    const int top = 1060;
    // Every caption and every cell boxed on its own.
    const RuledTable t({0, 1300, 1800, 3800, 4700, 5400, 7050, kWidth}, {20, 10, 140, kHead, Qt::AlignHCenter},
                       {30, 10, kRow - 20, kCell}, 10);
    // The eight edges given to the table bound the seven columns of the enum. Another column needs
    // its own edge, enum value, caption and cell.
    t.frame(h, top, 300, RuledTable::Rules::Boxes);
    // A copy of the caption style moved down, so that the second words of a caption go under the
    // first within the same box.
    CellText second = t.captions;
    second.y = 150;
    auto head = [&](int c, const char* a, const char* b = nullptr) {
        t.caption(h, c, c + 1, top, QString::fromUtf8(a));
        if (b) t.caption(h, c, c + 1, top, QString::fromUtf8(b), second);
    };
    head(cNr, "Kelionės", "lapo Nr.");
    head(cDate, "Išd.", "data");
    head(cDriver, "Vairuotojas");
    head(cMake, "Automob.");
    head(cPlate, "Valst. Nr.");
    head(cRoute, "Maršrutas");
    head(cSign, "Parašas");
    h.height = top + 300;
    // The band is copied here, so anything added to `h` later would not be printed.
    l.pageHeader = h;
    Band d = t.row(kRow, RuledTable::Rules::Boxes);
    auto cell = [&](int c, const QString& picture, ValueFn v) -> Element& {
        return t.cell(d, c, std::move(v), Qt::AlignLeft, picture);
    };
    // Turns a pointer to a JournalRow field into a cell function, which serves all the text
    // columns. The field is read when the cell is evaluated, not now.
    auto of = [cur](QString JournalRow::*m) { return [cur, m](const RunInfo&) { return Value((*cur)->*m); }; };
    cell(cNr, QStringLiteral("@s15"), of(&JournalRow::LAPNR));
    // Month and day of the issue date, "03.01": the same for every row of
    // the month, so made once.
    cell(cDate, QStringLiteral("@s5"),
         [cur, date = Picture::parse(QStringLiteral("@d10.")), day = int32_t(-1), shown = Value()](const RunInfo&) mutable {
             if ((*cur)->DATA != day) {
                 day = (*cur)->DATA;
                 // From "2024.03.01", mid(5, 5) skips the five characters "2024." and leaves
                 // "03.01".
                 shown = format(date, val(int64_t(day))).mid(5, 5);
             }
             return shown;
         });
    cell(cDriver, QStringLiteral("@s35"), of(&JournalRow::VAIR));
    cell(cMake, QStringLiteral("@s12"), of(&JournalRow::MARKE));
    cell(cPlate, QStringLiteral("@s8"), of(&JournalRow::VALST_NR));
    cell(cRoute, QStringLiteral("@s50"), of(&JournalRow::MARSRUT)).font = kRoute;
    // Slot 0 is the one journalReport asks for with e.detail(0), so the two numbers must agree.
    l.details[0] = d;
    return l;
}

}  // namespace

rpt::RunResult journalReport(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year, int month,
                             const std::function<void(const QString& title)>& phase) {
    if (phase) phase(kCollectingTitle);
    std::vector<JournalRow> rows = journalRows(ctx, year, month);
    if (phase) phase(kFormingTitle);
    // Declared ahead of the walk and the layout because both hold its address while the report
    // runs.
    const JournalRow* cur = nullptr;
    ListWalk<JournalRow> walk(std::move(rows), [&cur](Engine& e, const JournalRow& r) {
        // Must come before the detail call, whose cells read the row through `cur`.
        cur = &r;
        e.detail(0);
    });
    const QString period =
        format(QStringLiteral("@n_4"), val(year)) + QLatin1Char('.') + format(QStringLiteral("@n02"), val(month));
    RunOptions o;
    o.perCycle = 25;
    return runReport(host, walk, journalLayout(s, period, &cur), o);
}

}  // namespace fleet
