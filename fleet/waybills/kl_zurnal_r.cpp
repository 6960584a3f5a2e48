#include "fleet/waybills/kl_zurnal_r.h"

#include "fleet/core/process.h"
#include "fleet/waybills/waybill_numbers.h"
#include "storage/errors.h"
#include "storage/run.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>
#include <unordered_set>
#include <tuple>
#include <unordered_map>

namespace fleet {

void proposeJournalPeriod(const QDate& today) {
    int year = today.year(), month = today.month() - 1;
    wrapMonth(year, month);
    fleetState().MET_NUO = int16_t(year);
    fleetState().MEN_NUO = int16_t(month);
}

void wrapMonth(int& year, int& month) {
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
}

std::vector<JournalRow> journalRows(st::Context& ctx, int year, int month) {
    auto& k = ctx.table<db::KLAPAI>();
    auto& z = ctx.table<db::ZM01D>();
    auto& a = ctx.table<db::AUT>();
    auto& b = ctx.table<db::F44B>();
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
    k.setFrom(db::KLAPAI::INV_KEY);
    while (k.next() && k.rec.MT == year && k.rec.M == month) issued.push_back(k.rec);
    ui::walkEnded(ctx, QStringLiteral("KLAPAI"));
    if (issued.empty()) return rows;
    SeriesTexts texts;
    texts.load(ctx);
    std::unordered_set<QString> seen;
    std::unordered_set<int16_t> drivers;
    std::unordered_set<int32_t> vehicles;
    std::vector<std::pair<QString, const db::KLAPAI_Rec*>> kept;
    for (const db::KLAPAI_Rec& r : issued) {
        QString text = texts.text(r.NR, r.SER.str()).left(20);
        if (!seen.insert(text).second) continue;
        drivers.insert(r.TN);
        vehicles.insert(r.INV);
        kept.emplace_back(std::move(text), &r);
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
    struct First {
        QString series, route;
    };
    auto lineKey = [](int16_t tn, int32_t nr) { return (uint64_t(uint16_t(tn)) << 32) | uint32_t(nr); };
    std::unordered_map<uint64_t, std::vector<First>> firstRoute;
    if (b.isOpen()) {
        b.clear();
        b.rec.MT = int16_t(year);
        b.rec.M = uint8_t(month);
        b.setFrom(db::F44B::INV2_KEY);
        while (b.next() && b.rec.MT == year && b.rec.M == month) {
            std::vector<First>& f = firstRoute[lineKey(b.rec.TN, b.rec.DN)];
            QString series = b.rec.SSAK2.str();
            if (std::none_of(f.begin(), f.end(), [&](const First& x) { return x.series == series; }))
                f.push_back({std::move(series), b.rec.MARSRUT.str()});
        }
        ui::walkEnded(ctx, QStringLiteral("F44B"));
    }
    rows.reserve(kept.size());
    for (auto& [text, r] : kept) {
        JournalRow j;
        j.LAPNR = text;
        j.DATA = st::dayNumber(r->MT, r->M, 1);
        if (auto it = names.find(r->TN); it != names.end()) j.VAIR = it->second;
        if (auto it = cars.find(r->INV); it != cars.end()) std::tie(j.MARKE, j.VALST_NR) = it->second;
        if (auto it = firstRoute.find(lineKey(r->TN, r->NR)); it != firstRoute.end()) {
            const QString series = r->SER.str();
            for (const First& f : it->second)
                if (f.series == series) j.MARSRUT = f.route.left(50);
        }
        rows.push_back(std::move(j));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const JournalRow& x, const JournalRow& y) { return x.LAPNR < y.LAPNR; });
    return rows;
}

namespace {

using namespace rpt;

const FontSpec kSmall = [] {
    FontSpec f = font(QStringLiteral("Arial"), 8);
    f.italic = true;
    return f;
}();
const FontSpec kHead = font(QStringLiteral("Arial"), 8, true);
const FontSpec kCell = font(QStringLiteral("Arial Narrow"), 8);
const FontSpec kRoute = font(QStringLiteral("Arial Narrow"), 7);

struct Col {
    int x, w;
};
constexpr Col cNr{0, 1300}, cDate{1300, 500}, cDriver{1800, 2000}, cMake{3800, 900}, cPlate{4700, 700}, cRoute{5400, 1650},
    cSign{7050, 700};
constexpr int kWidth = 7750, kRow = 208;

Layout journalLayout(const ReportSession& s, const QString& period, const JournalRow* const* cur) {
    Layout l;
    l.title = kJournalTitle;
    l.marginLeft = l.marginTop = 250;
    l.marginRight = 8268 - 250 - kWidth;
    Band h = listPageHead(s, QStringLiteral("Kelionės lapų žurnalas"), kSmall,
                          [](int page) { return QStringLiteral("Puslapio Nr. ") + format(QStringLiteral("@n_4b"), val(page)); },
                          QStringLiteral("yyyy.MM.dd"));
    h.elements.push_back(text(0, 860, kWidth, 190, period, font(QStringLiteral("Arial"), 9), Qt::AlignHCenter));
    const int top = 1060;
    auto head = [&](Col c, const char* a, const char* b = nullptr) {
        h.elements.push_back(box(c.x, top, c.w, 300));
        h.elements.push_back(text(c.x + 20, top + 10, c.w - 40, 140, QString::fromUtf8(a), kHead, Qt::AlignHCenter));
        if (b) h.elements.push_back(text(c.x + 20, top + 150, c.w - 40, 140, QString::fromUtf8(b), kHead, Qt::AlignHCenter));
    };
    head(cNr, "Kelionės", "lapo Nr.");
    head(cDate, "Išd.", "data");
    head(cDriver, "Vairuotojas");
    head(cMake, "Automob.");
    head(cPlate, "Valst. Nr.");
    head(cRoute, "Maršrutas");
    head(cSign, "Parašas");
    h.height = top + 300;
    l.pageHeader = h;
    Band d;
    d.height = kRow;
    auto cell = [&](Col c, const QString& picture, FontSpec f, std::function<QString(const JournalRow&)> v) {
        d.elements.push_back(box(c.x, 0, c.w, kRow));
        if (v)
            d.elements.push_back(field(c.x + 30, 10, c.w - 60, kRow - 20, picture,
                                       [cur, v](const RunInfo&) { return Value(v(**cur)); }, f));
    };
    cell(cNr, QStringLiteral("@s15"), kCell, [](const JournalRow& r) { return r.LAPNR; });
    // Month and day of the issue date, "03.01".
    cell(cDate, QStringLiteral("@s5"), kCell, [date = Picture::parse(QStringLiteral("@d10."))](const JournalRow& r) {
        return format(date, val(int64_t(r.DATA))).mid(5, 5);
    });
    cell(cDriver, QStringLiteral("@s35"), kCell, [](const JournalRow& r) { return r.VAIR; });
    cell(cMake, QStringLiteral("@s12"), kCell, [](const JournalRow& r) { return r.MARKE; });
    cell(cPlate, QStringLiteral("@s8"), kCell, [](const JournalRow& r) { return r.VALST_NR; });
    cell(cRoute, QStringLiteral("@s50"), kRoute, [](const JournalRow& r) { return r.MARSRUT; });
    cell(cSign, QString(), kCell, nullptr);
    l.details[0] = d;
    return l;
}

}  // namespace

rpt::RunResult journalReport(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year, int month,
                             const std::function<void(const QString& title)>& phase) {
    if (phase) phase(kCollectingTitle);
    std::vector<JournalRow> rows = journalRows(ctx, year, month);
    if (phase) phase(kFormingTitle);
    const JournalRow* cur = nullptr;
    ListWalk<JournalRow> walk(std::move(rows), [&cur](Engine& e, const JournalRow& r) {
        cur = &r;
        e.detail(0);
    });
    const QString period = format(QStringLiteral("@n_4"), val(year)) + QLatin1Char('.') + format(QStringLiteral("@n02"), val(month));
    RunOptions o;
    o.perCycle = 25;
    return runReport(host, walk, journalLayout(s, period, &cur), o);
}

}  // namespace fleet
