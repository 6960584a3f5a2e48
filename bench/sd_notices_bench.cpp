// The social-insurance notices' runs: the 12-SD collection over 20,000
// vacation records and 5,000 incapacity certificates, the 14-SD collection
// of 10,000 cards (BENCH_ROWS to change the cards), each beside a raw
// sqlite3 or libpq loop sending the same statements, and the writing of a
// 14-SD of 10,000 lines.  BENCH_PG (or SUITE_TEST_PG) selects the server;
// without it the embedded store is measured.
#include "hr/sodra/ffdata_14sd.h"
#include "hr/sodra/sd12_collect.h"
#include "hr/sodra/sd14_collect.h"
#include "tables/absence.h"
#include "tables/suite.h"

#include "bench_employees.h"
#include "bench_store.h"

#include <cstdio>

namespace {

// Fills a fresh store with employees, absence types, vacations and certificates, then times two
// collections over it and the building of one notice in memory. Each collection goes through
// measure, which records the statements it sends and replays them raw, and report prints both
// times side by side. The notice is built from the lines found in the table after the second
// collection, so the order of the steps in main matters. The generated values follow from the
// record's index alone, so runs with the same card count work on the same data.
void addAbsences(st::Context& ctx, int cards, int vacations, int certificates) {
    auto& t = ctx.table<db::ATOIST>();
    auto& a = ctx.table<db::ATOST>();
    auto& b = ctx.table<db::BIULDAT>();
    for (st::Table* x : std::initializer_list<st::Table*>{&t, &a, &b}) x->open();
    ctx.begin(30, {&t});
    for (int id = 0; id <= 14; ++id) {
        t.clear();
        t.rec.ID = id;
        t.rec.PAV = QStringLiteral("Tipas %1").arg(id);
        // Ids 2 to 12 get the mark, so 11 of the 15 types used by the vacations below carry it.
        t.rec.SD_POZ = id >= 2 && id <= 12 ? 1 : 0;
        t.add();
    }
    ctx.commit();
    // The inner loop advances i as well, so each transaction holds at most 5,000 records: 20,000
    // vacations take four.
    for (int i = 0; i < vacations;) {
        ctx.begin(30, {&a});
        for (int n = 0; n < 5000 && i < vacations; ++n, ++i) {
            a.clear();
            // Cards are numbered from 1 and used in turn: with 10,000 cards, records 0 and 10,000
            // both go to card 1. cards must be above 0 and fit int16_t.
            a.rec.TN = int16_t(1 + i % cards);
            a.rec.TIPAS = int16_t(i % 15);
            // The latest start is 359 days after 1 January 2024, 25 December, and its end the
            // 30th, so every vacation lies within the year main asks for.
            a.rec.APR = st::dayNumber(2024, 1, 1) + i % 360;
            a.rec.APB = a.rec.APR + 5;
            a.rec.ND = i % 7 == 0 ? a.rec.APR + 2 : 0;
            a.rec.ET_NR = uint8_t(i % 3 == 0 ? 1 : 0);
            a.rec.ID = i + 1;
            a.add();
        }
        ctx.commit();
    }
    for (int i = 0; i < certificates;) {
        ctx.begin(30, {&b});
        for (int n = 0; n < 5000 && i < certificates; ++n, ++i) {
            b.clear();
            b.rec.TN = int16_t(1 + i % cards);
            b.rec.SER = "LN";
            // The running number keeps series and number unique together, as the series is the
            // same throughout.
            b.rec.NR = i + 1;
            b.rec.TIPAS = uint8_t(i % 4);
            b.rec.PR_DATA = st::dayNumber(2024, 1, 1) + i % 360;
            b.rec.PAB_DATA = b.rec.PR_DATA + 4;
            b.add();
        }
        ctx.commit();
    }
}

struct Measure {
    // Start values far above any real time, so the first round always replaces them.
    double run = 1e9, raw = 1e9;
    size_t statements = 0;
    int failures = 0, rows = 0;
};

// body does the work once and returns its row count. The best time of the rounds is kept, while
// the row count and the log are those of the last.
template <typename F>
Measure measure(BenchStore& s, F body) {
    Measure m;
    std::vector<st::SentStatement> log;
    for (int rep = 0; rep < BenchStore::reps(3); ++rep) {
        Recording rec;
        const double t0 = benchNow();
        m.rows = body();
        m.run = std::min(m.run, benchNow() - t0);
        rec.stop();
        log = rec.log;
    }
    m.statements = log.size();
    for (int rep = 0; rep < BenchStore::reps(3); ++rep) {
        // Replays the last round's statements, with a new Replay each time; failures is therefore
        // the count of the last replay, not a sum.
        Replay replay(s);
        m.raw = std::min(m.raw, replay.run(log));
        m.failures = replay.failures;
    }
    return m;
}

void report(const BenchStore& s, const char* what, const Measure& m) {
    // A ratio above 1 means the collection took longer than its bare statements; a raw time of
    // zero prints 0.
    std::printf("%s, %s: %d rows in %.3f s; raw %.3f s (ratio %.2f); %zu statements%s\n", s.backendName(), what,
                m.rows, m.run, m.raw, m.raw > 0 ? m.run / m.raw : 0.0, m.statements,
                m.failures ? " (raw statements failed)" : "");
    std::fflush(stdout);
}

}  // namespace

int main() {
    BenchStore s;
    const int cards = BenchStore::rows(10000);
    // Progress goes to stderr, leaving stdout to the figures.
    std::fprintf(stderr, "preparing %d cards, 20000 vacations and 5000 certificates on %s...\n", cards, s.backendName());
    createAllTables(*s.ctx);
    addEmployees(*s.ctx, cards);
    st::Context& ctx = *s.ctx;
    // These two counts stay fixed whatever the number of cards, so fewer cards means more absences
    // for each.
    addAbsences(ctx, cards, 20000, 5000);
    s.settle();

    const hr::sodra::SD12Choice period{QStringLiteral("S"), st::dayNumber(2024, 1, 1), st::dayNumber(2024, 12, 31), 0};
    report(s, "12-SD collection", measure(s, [&] { return int(hr::sodra::F12SD_ROWS(ctx, period).size()); }));
    report(s, "14-SD collection",
           measure(s, [&] { return hr::sodra::SD14_COLLECT(ctx, {st::dayNumber(2024, 1, 1), false}).lines; }));

    // Rows are read in PVT_KEY order and, if short of 10,000, filled up with copies of the first,
    // or with default records when there are none. More than 10,000 are all kept, so the printed
    // count is the real one.
    std::vector<db::SODRA14_Rec> lines;
    auto& t = ctx.table<db::SODRA14>();
    t.open();
    t.set(db::SODRA14::PVT_KEY);
    while (t.next()) lines.push_back(t.rec);
    while (int(lines.size()) < 10000) lines.push_back(lines.empty() ? db::SODRA14_Rec{} : lines.front());
    hr::sodra::SD14_Head h;
    h.insurerName = QStringLiteral("UAB Bandymas");
    h.insurerCode = QStringLiteral("1234567");
    double best = 1e9;
    qsizetype bytes = 0;
    for (int rep = 0; rep < BenchStore::reps(3); ++rep) {
        const double t0 = benchNow();
        // Only the building of the bytes is timed; nothing is saved to disk.
        bytes = hr::sodra::SD14_BYTES(h, lines, false, QStringLiteral("bench"), QDate(2024, 3, 15)).size();
        best = std::min(best, benchNow() - t0);
    }
    // The goal is printed for comparison only: missing it does not change the exit code.
    std::printf("14-SD of %zu lines written in %.1f ms (%lld bytes; goal 200 ms)\n", lines.size(), 1000.0 * best,
                static_cast<long long>(bytes));
    return 0;
}
