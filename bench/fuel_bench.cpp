// The collection of a month's fuel purchases beside a raw loop: 5,000
// purchase documents with 20,000 lines (BENCH_ROWS to change), three of
// four lines fuel, collected into empty fuel tables, then collected again
// with nothing to change.  Each runs beside a raw sqlite3 or libpq loop
// replaying the statements it sent in one transaction, round by round
// (BENCH_REPS rounds).  BENCH_PG (or SUITE_TEST_PG) selects the server.
#include "fleet/fuel/collection.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"

#include "bench_answers.h"
#include "bench_store.h"

#include <cstdio>
#include <initializer_list>

namespace {

constexpr int kYear = 2024, kMonth = 3, kLinesPerDocument = 4;

struct Data : BenchStore {
    int lines = 0;
    Data() {
        lines = BenchStore::rows(20000);
        for (st::Table* t : std::initializer_list<st::Table*>{&ctx->table<db::ZM15M>(), &ctx->table<db::FPAGRA>(),
                                                              &ctx->table<db::F18B>(), &ctx->table<db::KUR_K>(),
                                                              &ctx->table<db::KUR_A>()}) {
            t->create();
            t->open();
        }
        auto& m = ctx->table<db::ZM15M>();
        auto& h = ctx->table<db::FPAGRA>();
        auto& b = ctx->table<db::F18B>();
        ctx->begin(60, {&m, &h, &b});
        for (int nn = 1; nn <= 4; ++nn) {
            m.clear();
            m.rec.NN = nn;
            m.rec.VK = nn == 4 ? QStringLiteral("TEPALAI") : nn % 2 ? QStringLiteral("KURAS_S") : QStringLiteral("KURAS_D");
            m.add();
        }
        for (int i = 0; i < lines; ++i) {
            const int doc = i / kLinesPerDocument;
            if (i % kLinesPerDocument == 0) {
                h.clear();
                h.rec.DOKNR = 865;
                h.rec.DATA = st::dayNumber(kYear, kMonth, 1 + doc % 31);
                h.rec.SER = QStringLiteral("KS");
                h.rec.DN = 1 + doc;
                h.rec.TP = 100 + doc % 50;
                h.add();
            }
            b.clear();
            b.rec.DOKNR = 865;
            b.rec.DATA = st::dayNumber(kYear, kMonth, 1 + doc % 31);
            b.rec.SER = QStringLiteral("KS");
            b.rec.DN = 1 + doc;
            b.rec.EIL_NR = int16_t(1 + i % kLinesPerDocument);
            b.rec.NN = 1 + i % kLinesPerDocument;
            b.rec.KIEKIS = st::Decimal(10000 + i % 977 * 10, 3);
            b.rec.SP = i % 50 == 0 ? QStringLiteral("1") : QString();
            b.rec.G = int16_t(1 + doc % 200);
            b.add();
            if (i % 5000 == 4999) {
                ctx->commit();
                ctx->begin(60, {&m, &h, &b});
            }
        }
        ctx->commit();
        ctx->error().clear();
    }
    void clearFuel() {
        st::Connection* c = ctx->connection(st::StoreKind::Shared);
        st::ErrorState e;
        for (st::Table* t : std::initializer_list<st::Table*>{&ctx->table<db::KUR_K>(), &ctx->table<db::KUR_A>()})
            if (!c->exec("DELETE FROM " + t->state().loc.table, e)) std::fprintf(stderr, "%s\n", qPrintable(e.text));
    }
};

double collect(Data& d, int expectAdded) {
    const double t0 = benchNow();
    const fleet::CollectionResult r = fleet::KURO_SURINKIMAS(*d.ctx, kYear, kMonth);
    const double s = benchNow() - t0;
    if (!r.done || r.added != expectAdded || r.changed != 0)
        std::fprintf(stderr, "collection: done %d, added %d, changed %d: %s\n", int(r.done), r.added, r.changed,
                     qPrintable(r.failure));
    return s;
}

}  // namespace

int main() {
    std::fprintf(stderr, "preparing...\n");
    BenchAnswers answers;
    Data d;
    d.settle();
    const int fuelLines = d.lines - d.lines / kLinesPerDocument;
    std::fprintf(stderr, "%d purchase lines on %s\n", d.lines, d.backendName());
    const int reps = BenchStore::reps(3);
    Replay raw(d);
    printHeader();
    const Pairing fresh = alternate(
        "collect a new month", reps, [&] { return collect(d, fuelLines); },
        [&](const std::vector<st::SentStatement>& log) {
            d.clearFuel();
            const double s = raw.runInOneTransaction(log);
            d.clearFuel();
            return s;
        });
    printPairing(d, fresh);
    collect(d, fuelLines);
    const Pairing again = alternate(
        "collect again, nothing changed", reps, [&] { return collect(d, 0); },
        [&](const std::vector<st::SentStatement>& log) { return raw.runInOneTransaction(log); });
    printPairing(d, again);
    return 0;
}
