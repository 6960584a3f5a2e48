// The monthly fuel write-off and the fuel by norms beside their limits.
//
// Write-off: 10,000 waybill lines (BENCH_ROWS to change) of 500 drivers,
// 200 vehicles with a fuel card each, written off in one run (the full
// waybills' and the simple waybills' norm step in turn), beside the limit:
// the month's lines, the drivers, vehicles, norms and cards read once, and
// the document lines, vehicle rows and cards the run wrote written in one
// transaction.
// Fuel by norms: the vehicles and their 5 norm rows each read once (as a
// run asks it) beside the limit, the same tables read once; then
// KURO_SANAUDOS of 100,000 lines of 200 vehicles from the rows read.
// BENCH_PG (or SUITE_TEST_PG) selects the server; BENCH_REPS the rounds
// (ours and the limit alternate; medians are printed).
#include "bench_answers.h"
#include "bench_limit.h"
#include "dialogs/mem.h"
#include "fleet/core/process.h"
#include "fleet/vehicles/fuel_norms.h"
#include "fleet/waybills/simple_waybills.h"
#include "fleet/waybills/write_off.h"
#include "report/desktop.h"
#include "storage/run.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"
#include "ui/warnings.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kYear = 2024, kMonth = 3;
constexpr int kDrivers = 500, kVehicles = 200, kNormRows = 5;

template <typename F>
void slices(st::Context& ctx, st::Table& t, int n, F&& add) {
    for (int i = 0; i < n;) {
        ctx.begin(30, {&t});
        for (int k = 0; k < 5000 && i < n; ++k, ++i) add(i);
        ctx.commit();
    }
}

template <typename D>
st::Tbl<D>& made(st::Context& ctx) {
    auto& t = ctx.table<D>();
    t.create();
    t.open();
    return t;
}

void load(st::Context& ctx, int lines) {
    auto& z = made<db::ZIM14>(ctx);
    z.clear();
    z.add();
    made<db::PAVAD>(ctx);
    made<db::FPAGRA>(ctx);
    made<db::F18B>(ctx);
    made<db::NFIVOD>(ctx);
    auto& aut = made<db::AUT>(ctx);
    slices(ctx, aut, kVehicles, [&](int i) {
        aut.clear();
        aut.rec.INV = 1000 + i;
        aut.rec.GR = QStringLiteral("1");
        aut.rec.MAR = QStringLiteral("MAN");
        aut.rec.VALN = QStringLiteral("AB%1").arg(i, 4, 10, QLatin1Char('0'));
        // The current run norms the simple write-off takes.
        aut.rec.KNR = st::Decimal(800 + i % 97, 2);
        aut.rec.KNRZ = st::Decimal(900 + i % 97, 2);
        aut.add();
    });
    auto& n = made<db::AUT_NORM>(ctx);
    slices(ctx, n, kVehicles * kNormRows, [&](int i) {
        n.clear();
        n.rec.INV = 1000 + i / kNormRows;
        n.rec.GAL_PRAD = st::dayNumber(2023, 1 + 2 * (i % kNormRows), 1);
        n.rec.KNR = st::Decimal(800 + i % 97, 2);
        n.rec.KNRZ = st::Decimal(900 + i % 97, 2);
        n.rec.KNT = st::Decimal(150, 2);
        n.rec.KNP = st::Decimal(25, 2);
        n.add();
    });
    auto& m = made<db::MEDKOR>(ctx);
    slices(ctx, m, kVehicles, [&](int i) {
        m.clear();
        m.rec.SSAD = QStringLiteral("2011");
        m.rec.NN = 5000 + i;
        m.rec.MA = 3;
        m.rec.LK = st::Decimal(10000000, 3);  // 10,000 l at 1.20
        m.rec.LS = st::Decimal(1200000, 2);
        m.add();
    });
    auto& a = made<db::F44A>(ctx);
    slices(ctx, a, kDrivers, [&](int i) {
        a.clear();
        a.rec.MT = kYear;
        a.rec.M = kMonth;
        a.rec.TN = int16_t(i + 1);
        a.rec.PVT = QStringLiteral("Vairuotojas %1").arg(i + 1, 3, 10, QLatin1Char('0'));
        a.rec.ST = 1;
        a.add();
    });
    auto& b = made<db::F44B>(ctx);
    slices(ctx, b, lines, [&](int i) {
        const int v = (i * 7) % kVehicles;
        b.clear();
        b.rec.MT = kYear;
        b.rec.M = kMonth;
        b.rec.TN = int16_t(1 + i % kDrivers);
        b.rec.ST = 1;
        b.rec.D = uint8_t(1 + i % 28);
        b.rec.D1 = b.rec.D;
        b.rec.NR = i + 1;
        b.rec.INV = 1000 + v;
        b.rec.AR = 100 + i % 300;
        b.rec.KNT = QStringLiteral("V");
        b.rec.KURO_TIPAS = QStringLiteral("S");
        b.rec.KURAS = st::Decimal(5000, 3);  // under every norm: one document line
        b.rec.SSAD1 = QStringLiteral("2011");
        b.rec.KURO_NN = 5000 + v;
        b.rec.OK1 = 3;
        b.rec.SSAK1 = QStringLiteral("6111");
        b.rec.STR1 = 5;
        b.rec.MARSRUT = QStringLiteral("Vilnius - Kaunas");
        b.add();
    });
}

}  // namespace

int main() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchAnswers answers;
    BenchStore b;
    const int reps = BenchStore::reps(5);
    const int lines = BenchStore::rows(10000);
    st::Context& ctx = *b.ctx;
    std::fprintf(stderr, "preparing %d lines on %s...\n", lines, b.backendName());
    load(ctx, lines);
    b.settle();
    app::mem().GLO_VID = 1;
    fleet::fleetState().KL_TRASA_ = QDir(b.cfg.workDir).filePath(QStringLiteral("kl_trasa.txt"));
    QDir().mkpath(b.cfg.workDir);
    rpt::desktopOpener() = [](const QString&) {};

    // ---- the write-off
    printHeader();
    // The full waybills' write-off and the simple waybills' (the kilometres'
    // norm only), each beside its limit; the rows a write-off adds go
    // before each round.
    auto writeOff = [&](const fleet::WriteOffVariant& variant, const char* which) {
        limit::Limit l(b);
        for (st::Table* t : std::initializer_list<st::Table*>{
                 &ctx.table<db::F44B>(), &ctx.table<db::F44A>(), &ctx.table<db::AUT>(), &ctx.table<db::AUT_NORM>(),
                 &ctx.table<db::MEDKOR>(), &ctx.table<db::PAVAD>(), &ctx.table<db::ZIM14>()})
            l.reads(*t);
        for (st::Table* t :
             std::initializer_list<st::Table*>{&ctx.table<db::F18B>(), &ctx.table<db::NFIVOD>(), &ctx.table<db::FPAGRA>(),
                                               &ctx.table<db::MEDKOR>(), &ctx.table<db::PAVAD>()})
            l.writes(*t);
        const Pairing p = limit::beside(which, reps, l,
                                        [&] {
                                            const double t0 = benchNow();
                                            const fleet::WriteOffResult w = fleet::FORMUOTI_NURASYMA(ctx, kYear, kMonth, variant);
                                            const double s = benchNow() - t0;
                                            if (w.end != fleet::WriteOffResult::End::Done || w.lines != lines)
                                                std::fprintf(stderr, "%s: end %d, %d lines\n", which, int(w.end), w.lines);
                                            return s;
                                        },
                                        {.prepare = [&] {
                                            for (st::Table* t : std::initializer_list<st::Table*>{
                                                     &ctx.table<db::F18B>(), &ctx.table<db::NFIVOD>(), &ctx.table<db::FPAGRA>()})
                                                l.empty(*t);
                                        }});
        printPairing(b, p);
        std::printf("    %d lines; the limit: %s\n", lines, l.difference().c_str());
    };
    writeOff(fleet::fullWaybills(), "write-off");
    writeOff(fleet::simpleWaybills(), "simple write-off");

    // ---- the fuel by norms
    const int asked = 100000;
    std::vector<fleet::NormWork> work;
    work.reserve(asked);
    for (int i = 0; i < asked; ++i) {
        fleet::NormWork w;
        w.inv = 1000 + (i * 13) % kVehicles;
        w.km = 100 + i % 400;
        w.cargo = st::Decimal(i % 1000, 2);
        w.trips = i % 4;
        w.date = st::dayNumber(2023, 1, 1) + (i * 7) % 700;
        w.fuelKind = QStringLiteral("S");
        w.normType = i % 2 ? QStringLiteral("V") : QStringLiteral("Ž");
        work.push_back(w);
    }
    ctx.table<db::AUT>().open();  // the write-off closed what it opened
    ctx.table<db::AUT_NORM>().open();
    limit::Limit norms(b);
    norms.reads(ctx.table<db::AUT>());
    norms.reads(ctx.table<db::AUT_NORM>());
    // The rows read once beside the limit; the 100,000 lines answered from
    // them after, apart.
    fleet::NormBook nb;
    const Pairing p = limit::beside("norms read for KURO_SANAUDOS", reps, norms, [&] {
        const double t0 = benchNow();
        {
            st::Run run(ctx);
            if (!nb.load(ctx)) std::fprintf(stderr, "norms: %s\n", qPrintable(ctx.errorText()));
        }
        return benchNow() - t0;
    });
    printPairing(b, p);
    st::Decimal total;
    const double answered = medianTime(reps, [&] {
        st::Decimal sum;
        for (const fleet::NormWork& w : work) sum += nb.KURO_SANAUDOS(w);
        total = sum;
    });
    std::printf("    KURO_SANAUDOS of %d lines from the rows read: %.1f ms (%.3f ms per 1,000; total %s)\n", asked,
                answered * 1e3, answered * 1e6 / asked, qPrintable(total.toString()));
    rpt::desktopOpener() = {};
    return 0;
}
