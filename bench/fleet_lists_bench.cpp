// The fleet lists' runs beside their limits (bench_limit.h: the tables
// they read read once): the routes' printed list over 10,000 routes, from
// the walk to all pages and its walk alone, and the fuel-card pick list's
// fill of 5,000 cards of 200 employees, and the vehicle list over 5,000
// vehicles, a third of them vessels of three lines each.  The report
// engine's own cost per 1,000 rows and per drawing is bench/report_bench's
// BM_WalkToPages/1000.  BENCH_PG (or SUITE_TEST_PG) selects the server;
// BENCH_REPS the rounds (medians are printed).
#include "bench_answers.h"
#include "bench_limit.h"
#include "fleet/fuel/fuel_cards.h"
#include "fleet/lists/routes.h"
#include "fleet/vehicles/vehicle_lists.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/warnings.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// A host that renders every page and previews nothing.
struct PagesHost : rpt::Host {
    int pages = 0;
    size_t drawings = 0;
    bool progress(rpt::Batches& b) override {
        while (!b.cycle()) {}
        return true;
    }
    int preview(const rpt::Document& d, rpt::PrintOptions&, const QString&) override {
        pages = d.count();
        drawings = 0;
        for (const rpt::Page& p : d.pages) drawings += p.ops.size();
        return 2;
    }
    void print(const rpt::Document&, const std::vector<int>&) override {}
};

template <typename F>
void slices(st::Context& ctx, st::Table& t, int n, F&& add) {
    for (int i = 0; i < n;) {
        ctx.begin(30, {&t});
        for (int k = 0; k < 5000 && i < n; ++k, ++i) add(i);
        ctx.commit();
    }
}

void loadRoutes(st::Context& ctx, int n) {
    auto& w = ctx.table<db::WEMARS>();
    w.create();
    w.open();
    slices(ctx, w, n, [&](int i) {
        w.clear();
        w.rec.KOD = int16_t(i + 1);
        w.rec.PAV = QStringLiteral("Maršrutas %1 - %2").arg((i * 7919) % n, 5, 10, QLatin1Char('0')).arg(i);
        w.add();
    });
    w.close();
}

void loadCards(st::Context& ctx, int employees, int cards) {
    auto& p = ctx.table<db::PAVAD>();
    auto& m = ctx.table<db::MEDKOR>();
    p.create();
    p.open();
    m.create();
    m.open();
    slices(ctx, p, employees, [&](int i) {
        p.clear();
        p.rec.ZNR = 1;
        p.rec.KOD = int16_t(i + 1);
        p.rec.PAV = QStringLiteral("Darbuotojas %1").arg(i + 1);
        p.add();
    });
    slices(ctx, m, cards, [&](int i) {
        m.clear();
        m.rec.MA = int16_t(1 + i % employees);
        m.rec.VK = "KURAS_S";
        m.rec.NN = i + 1;
        m.rec.SSAD = "2011";
        m.rec.PAV = QStringLiteral("Kuras %1").arg(i % 37);
        m.rec.LK = st::Decimal(100000 + i, 3);
        m.rec.ISRK = st::Decimal(i % 5000, 3);
        m.add();
    });
    p.close();
    m.close();
}

// Vehicles by makes in no order of their numbers; every third a vessel
// with its three running modes, every fifth lorry with gas norms as well.
void loadVehicles(st::Context& ctx, int n) {
    auto& a = ctx.table<db::AUT>();
    a.create();
    a.open();
    slices(ctx, a, n, [&](int i) {
        a.clear();
        a.rec.INV = i + 1;
        a.rec.MAR = QStringLiteral("Markė %1").arg((i * 7919) % n, 5, 10, QLatin1Char('0'));
        a.rec.VALN = QStringLiteral("LT%1").arg(i, 5, 10, QLatin1Char('0'));
        a.rec.K_SSAD = "6001";
        a.rec.BAK_S = 300;
        if (i % 3 == 0) {
            a.rec.GR = "7";
            a.rec.PIL_SV = st::Decimal(850, 2);
            a.rec.LAIS_SV = st::Decimal(425, 2);
            a.rec.MAN_SV = st::Decimal(600, 2);
        } else {
            a.rec.GR = QString::number(1 + i % 6);
            a.rec.KNR = st::Decimal(2800, 2);
            a.rec.KNRZ = st::Decimal(3100, 2);
            if (i % 5 == 0) a.rec.KNR_D = st::Decimal(1200, 2);
        }
        a.add();
    });
    a.close();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchAnswers answers;
    BenchStore b;
    const int reps = BenchStore::reps(5);
    const int routes = BenchStore::rows(10000);
    loadRoutes(*b.ctx, routes);
    loadCards(*b.ctx, 200, 5000);
    const int vehicles = BenchStore::rows(5000);
    loadVehicles(*b.ctx, vehicles);
    b.settle();
    st::Context& ctx = *b.ctx;
    const QString order = QStringLiteral("+WEM:KOD,+WEM:PAV");

    printHeader();
    // The routes' walk alone, beside its limit.
    size_t read = 0;
    limit::Limit routesRead(b);
    routesRead.reads(ctx.table<db::WEMARS>());
    const Pairing walk = limit::beside("routes walk", reps, routesRead, [&] {
        const double t0 = benchNow();
        read = fleet::routesInOrder(ctx, order).size();
        return benchNow() - t0;
    });
    printPairing(b, walk);
    std::printf("    %zu rows, %.3f ms per 1,000\n", read, median(walk.mine) * 1e6 / double(read));

    // From the walk to all pages.
    PagesHost host;
    rpt::ReportSession s;
    s.company[0] = QStringLiteral("UAB \"Vežėjas\"");
    const double report = medianTime(reps, [&] { fleet::routesReport(ctx, host, s, order); });
    std::printf("%s: VOD_marsrutai %d rows, %d pages: %.2f ms (%.2f ms per 1,000 rows)\n", b.backendName(), routes, host.pages,
                report * 1e3, report * 1e6 / double(routes));

    // The vehicle list: its walk beside its limit, and from the walk to all
    // pages, per 1,000 printed lines.
    size_t lines = 0;
    for (const db::AUT_Rec& v : fleet::vehiclesByMake(ctx)) lines += fleet::vehicleLines(v).size();
    limit::Limit vehiclesRead(b);
    vehiclesRead.reads(ctx.table<db::AUT>());
    const Pairing vehicleWalk = limit::beside("vehicles walk", reps, vehiclesRead, [&] {
        const double t0 = benchNow();
        fleet::vehiclesByMake(ctx);
        return benchNow() - t0;
    });
    printPairing(b, vehicleWalk);
    const double list = medianTime(reps, [&] { fleet::aut_r(ctx, host, s); });
    std::printf("%s: VOD_automobiliai %d vehicles, %zu lines, %d pages: %.2f ms (%.2f ms per 1,000 lines)\n", b.backendName(),
                vehicles, lines, host.pages, list * 1e3, list * 1e6 / double(lines));
    // A line draws several times the fields of report_bench's row: the same
    // run per drawing, with and without its walk (report_bench has none).
    std::printf("%s: VOD_automobiliai %zu drawings: %.1f ns a drawing; %.1f ns without the walk\n", b.backendName(),
                host.drawings, list * 1e9 / double(host.drawings),
                (list - median(vehicleWalk.mine)) * 1e9 / double(host.drawings));

    // The fuel cards of 200 employees.
    size_t cards = 0;
    limit::Limit cardsRead(b);
    cardsRead.reads(ctx.table<db::MEDKOR>());
    cardsRead.reads(ctx.table<db::PAVAD>());
    const Pairing fill = limit::beside("fuel cards", reps, cardsRead, [&] {
        const double t0 = benchNow();
        cards = fleet::fuelCards(ctx, 0).size();
        return benchNow() - t0;
    });
    printPairing(b, fill);
    std::printf("    %zu cards\n", cards);
    return 0;
}
