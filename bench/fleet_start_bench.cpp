// The fleet program's start-up conversions on a fleet of 2,000 vehicles with
// 100,000 waybill lines (half of them gas lines still to move) and 20,000
// fuel purchase documents (half without their month): the first start,
// which converts, and a later one, which only reads the purchases; each
// beside its limit (bench_limit.h): the tables read once and what the
// conversions changed written in one transaction.  The first start's rounds
// each start from the data as loaded.  BENCH_ROWS scales the waybill lines;
// BENCH_PG (or SUITE_TEST_PG) selects the server; BENCH_REPS the rounds.
#include "bench_answers.h"
#include "bench_limit.h"
#include "fleet/core/conversions.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/warnings.h"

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
    st::Context& ctx = *s.ctx;
    std::vector<st::Table*> tables = {&ctx.table<db::F44B>(), &ctx.table<db::AUT>(), &ctx.table<db::KUR_K>(),
                                      &ctx.table<db::AUT_NORM>(), &ctx.table<db::PAVAD>()};
    printHeader();
    limit::Limit first(s);
    for (st::Table* t : tables) first.reads(*t);
    for (st::Table* t : {tables[0], tables[2], tables[3], tables[4]}) first.writes(*t);
    fleet::ConversionRun r;
    const Pairing p = limit::beside("first start", BenchStore::reps(3), first,
                                    [&] {
                                        const double t0 = benchNow();
                                        r = fleet::runConversions(ctx);
                                        return benchNow() - t0;
                                    },
                                    {.then = [&] { first.putBack(); }});
    printPairing(s, p);
    std::printf("    gas %d, norms %d, %lld purchases filled; the limit: %s\n", int(r.perskirst), int(r.istor),
                static_cast<long long>(r.datos), first.difference().c_str());
    std::fflush(stdout);
    // The later start finds every conversion done: it reads the markers and
    // the purchases.
    fleet::runConversions(ctx);
    limit::Limit later(s);
    later.reads(*tables[4]);
    later.reads(*tables[2]);
    fleet::ConversionRun l;
    const Pairing q = limit::beside("later start", BenchStore::reps(9), later, [&] {
        const double t0 = benchNow();
        l = fleet::runConversions(ctx);
        return benchNow() - t0;
    });
    printPairing(s, q);
    std::printf("    gas %d, norms %d, %lld purchases filled\n", int(l.perskirst), int(l.istor), static_cast<long long>(l.datos));
    return 0;
}
