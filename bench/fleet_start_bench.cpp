// The fleet program's start-up conversions on a fleet of 2,000 vehicles with
// 100,000 waybill lines (half of them gas lines still to move) and 20,000
// fuel purchase documents (half without their month): the first start,
// which converts, and a later one, which only reads the purchases; each
// beside a raw replay of the statements it sent (the same reads and writes
// from a hand-written sqlite3 or libpq loop) and, for the first start, beside
// a raw pass of the same statements in one transaction.  BENCH_ROWS scales the waybill
// lines; BENCH_PG (or SUITE_TEST_PG) selects the server.
#include "core/conversions.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/warnings.h"

#include "bench_answers.h"
#include "bench_store.h"

#include <cstdio>
#include <cstdlib>

namespace {

void load(st::Context& ctx, int lines, int vehicles, int purchases) {
    auto& b = ctx.table<db::F44B>();
    auto& a = ctx.table<db::AUT>();
    auto& k = ctx.table<db::KUR_K>();
    for (st::Table* t : {static_cast<st::Table*>(&b), static_cast<st::Table*>(&a), static_cast<st::Table*>(&k),
                         static_cast<st::Table*>(&ctx.table<db::AUT_NORM>()), static_cast<st::Table*>(&ctx.table<db::PAVAD>())}) {
        t->create();
        t->close();
        t->open();
    }
    const int slice = 5000;
    for (int i = 0; i < lines;) {
        ctx.begin(30, {&b});
        for (int n = 0; n < slice && i < lines; ++n, ++i) {
            b.clear();
            b.rec.MT = int16_t(2020 + i % 4);
            b.rec.M = uint8_t(1 + i % 12);
            b.rec.TN = int16_t(1 + i % 300);
            b.rec.INV = 1 + i % vehicles;
            b.rec.NR = i + 1;
            b.rec.KURO_TIPAS = i % 2 ? "D" : "B";
            b.rec.KURAS = st::Decimal(100 + i % 500, 1);
            b.add();
        }
        ctx.commit();
    }
    ctx.begin(30, {&a});
    for (int i = 1; i <= vehicles; ++i) {
        a.clear();
        a.rec.INV = i;
        a.rec.MAR = "MAN";
        a.rec.KNR = st::Decimal(2500 + i % 700, 2);
        a.add();
    }
    ctx.commit();
    for (int i = 0; i < purchases;) {
        ctx.begin(30, {&k});
        for (int n = 0; n < slice && i < purchases; ++n, ++i) {
            k.clear();
            const QDate d(2021 + i % 3, 1 + i % 12, 1 + i % 28);
            k.rec.DAT = st::dayNumber(d);
            k.rec.METAI = int16_t(d.year());
            k.rec.MENUO = uint8_t(i % 2 ? 0 : d.month());
            k.rec.DN = i + 1;
            k.rec.SER = "KB";
            k.add();
        }
        ctx.commit();
    }
    for (st::Table* t : {static_cast<st::Table*>(&b), static_cast<st::Table*>(&a), static_cast<st::Table*>(&k),
                         static_cast<st::Table*>(&ctx.table<db::AUT_NORM>()), static_cast<st::Table*>(&ctx.table<db::PAVAD>())})
        t->close();
}

// What the first start added goes again, so that its replay adds the same
// rows (the lines and purchases it changed get the same values again).
void undoAdds(st::Context& ctx) {
    auto& n = ctx.table<db::AUT_NORM>();
    auto& p = ctx.table<db::PAVAD>();
    n.open();
    p.open();
    ctx.begin(30, {&n, &p});
    n.set(-1);
    while (n.next()) n.del();
    for (auto [list, code] : {std::pair{84, 308}, std::pair{85, 1}}) {
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        if (p.get(db::PAVAD::NR_KEY)) p.del();
    }
    ctx.commit();
    n.close();
    p.close();
}

}  // namespace

int main() {
    BenchAnswers answers;
    BenchStore s;
    const int lines = BenchStore::rows(100000);
    const int vehicles = std::max(1, lines / 50), purchases = std::max(1, lines / 5);
    std::fprintf(stderr, "preparing %d waybill lines, %d vehicles, %d purchases on %s...\n", lines, vehicles, purchases,
                 s.backendName());
    load(*s.ctx, lines, vehicles, purchases);
    s.settle();
    Replay raw(s);
    {
        Recording rec;
        const double t0 = benchNow();
        const fleet::ConversionRun r = fleet::runConversions(*s.ctx);
        const double took = benchNow() - t0;
        rec.stop();
        undoAdds(*s.ctx);
        const double replay = raw.run(rec.log);
        undoAdds(*s.ctx);
        const double oneTx = raw.runInOneTransaction(rec.log);
        std::printf("%s, first start: gas %d, norms %d, %lld purchases filled in %.3f s; raw replay %.3f s (%.2f times); "
                    "raw pass in one transaction %.3f s (%.2f times), %llu statements, %d failed in the replays\n",
                    s.backendName(), int(r.perskirst), int(r.istor), static_cast<long long>(r.datos), took, replay,
                    replay > 0 ? took / replay : 0.0, oneTx, oneTx > 0 ? took / oneTx : 0.0,
                    static_cast<unsigned long long>(rec.trips()), raw.failures);
        std::fflush(stdout);
    }
    // The later start is short: rounds of it and of its replay alternate,
    // and the medians are compared.
    fleet::ConversionRun later;
    const Pairing p = alternate("later start", BenchStore::reps(9), [&] {
        const double t0 = benchNow();
        later = fleet::runConversions(*s.ctx);
        return benchNow() - t0;
    }, [&](const std::vector<st::SentStatement>& log) { return raw.run(log); });
    const double m = median(p.mine), r = median(p.raw);
    std::printf("%s, later start: gas %d, norms %d, %lld purchases filled in %.3f ms; raw replay %.3f ms (%.2f times), "
                "%llu statements, %d failed in the replay (medians of %zu rounds)\n",
                s.backendName(), int(later.perskirst), int(later.istor), static_cast<long long>(later.datos), m * 1000,
                r * 1000, r > 0 ? m / r : 0.0, static_cast<unsigned long long>(p.trips), raw.failures, p.mine.size());
    return 0;
}
