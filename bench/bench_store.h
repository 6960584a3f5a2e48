// A throwaway data folder for the benchmarks: its store and one window
// context, and the row count asked for by BENCH_ROWS.  With BENCH_PG (or
// SUITE_TEST_PG) naming a PostgreSQL server the shared tables live there, in
// a schema of their own.  A run's limit, the raw side it is put beside, is
// in bench_limit.h.
#pragma once

#include "bench_folder.h"
#include "storage/context.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

struct BenchStore {
    BenchFolder dir;
    st::StoreConfig cfg;
    std::string schema;
    std::unique_ptr<st::Store> store;
    std::unique_ptr<st::Context> ctx;

    static QString pgServer() {
        auto env = QProcessEnvironment::systemEnvironment();
        QString s = env.value(QStringLiteral("BENCH_PG"));
        return s.isEmpty() ? env.value(QStringLiteral("SUITE_TEST_PG")) : s;
    }

    // On the server when one is named, or as `server` says.
    explicit BenchStore(bool server = !pgServer().isEmpty()) {
        QDir(dir.path()).mkpath(QStringLiteral("dat"));
        QDir(dir.path()).mkpath(QStringLiteral("prog"));
        cfg.workingDir = dir.filePath(QStringLiteral("prog"));
        cfg.workDir = dir.filePath(QStringLiteral("work"));
        cfg.ownerPassword = QStringLiteral("bench");
        if (server && !pgServer().isEmpty()) {
            schema = "bench_" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
            PGconn* c = PQconnectdb(pgServer().toUtf8().constData());
            PGresult* r = PQexec(c, ("CREATE SCHEMA " + schema).c_str());
            if (PQresultStatus(r) != PGRES_COMMAND_OK) std::fprintf(stderr, "%s", PQerrorMessage(c));
            PQclear(r);
            PQfinish(c);
            cfg.backend = st::Backend::PostgreSQL;
            cfg.conninfo = pgServer() + QStringLiteral(" options='-csearch_path=%1'").arg(QString::fromStdString(schema));
        }
        store = std::make_unique<st::Store>(cfg);
        ctx = std::make_unique<st::Context>(*store);
    }
    ~BenchStore() {
        ctx.reset();
        store.reset();
        if (schema.empty()) return;
        PGconn* c = PQconnectdb(pgServer().toUtf8().constData());
        PQclear(PQexec(c, "SET client_min_messages = warning"));
        PQclear(PQexec(c, ("DROP SCHEMA " + schema + " CASCADE").c_str()));
        PQfinish(c);
    }
    bool pg() const { return cfg.backend == st::Backend::PostgreSQL; }
    // After the data is loaded: the server's statistics and visibility map
    // made, as its autovacuum would make them, so that plans are those of a
    // settled database.
    void settle() const {
        if (!pg()) return;
        PGconn* c = PQconnectdb(cfg.conninfo.toUtf8().constData());
        PQclear(PQexec(c, "VACUUM ANALYZE"));
        PQfinish(c);
    }
    const char* backendName() const { return pg() ? "PostgreSQL" : "SQLite"; }
    static int rows(int fallback) {
        const int n = qEnvironmentVariableIntValue("BENCH_ROWS");
        return n > 0 ? n : fallback;
    }
    // Repetitions of each case (BENCH_REPS to change).
    static int reps(int fallback) {
        const int n = qEnvironmentVariableIntValue("BENCH_REPS");
        return n > 0 ? n : fallback;
    }
};

// Seconds since an arbitrary start.
inline double benchNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// What the layer sent while it is alive.
struct Recording {
    std::vector<st::SentStatement> log;
    uint64_t before = st::Connection::totalSent();
    Recording() { st::Connection::recordTo(&log); }
    ~Recording() { stop(); }
    void stop() { st::Connection::recordTo(nullptr); }
    uint64_t trips() const { return st::Connection::totalSent() - before; }
};

// Runs ours and the raw side alternately, round by round, so that the load
// drift of a shared machine lands on both; keeps the median of each side
// and the statements ours sent per round.  `ours` returns its own seconds
// (so it can leave set-up out); `raw` is given what ours sent that round
// (when recorded) and returns its seconds.
struct Pairing {
    std::string name;
    std::vector<double> mine, raw;
    uint64_t trips = 0;
    int failures = 0;
};

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median of reps runs of f, in seconds (for what has no limit beside
// it: pages, files).
template <typename F>
double medianTime(int reps, F&& f) {
    std::vector<double> t;
    for (int r = 0; r < reps; ++r) {
        const double t0 = benchNow();
        f();
        t.push_back(benchNow() - t0);
    }
    return median(t);
}

// record: keep what ours sent for the raw side (keeping it costs ours a
// copy of every value).
template <typename Ours, typename Raw>
Pairing alternate(std::string name, int reps, Ours ours, Raw raw, bool record = true) {
    Pairing p;
    p.name = std::move(name);
    for (int r = 0; r < reps; ++r) {
        Recording rec;
        if (!record) rec.stop();
        p.mine.push_back(ours());
        rec.stop();
        p.trips = rec.trips();
        p.raw.push_back(raw(rec.log));
    }
    return p;
}

inline void printHeader() {
    std::printf("%-10s %-30s %12s %12s %7s %10s\n", "backend", "case", "ours ms", "limit ms", "ratio", "statements");
}

inline void printPairing(const BenchStore& b, const Pairing& p) {
    const double m = median(p.mine) * 1000, r = median(p.raw) * 1000;
    std::printf("%-10s %-30s %12.3f %12.3f %7.2f %10llu", b.backendName(), p.name.c_str(), m, r, r > 0 ? m / r : 0,
                static_cast<unsigned long long>(p.trips));
    if (p.failures) std::printf("   (%d of the raw side's statements failed)", p.failures);
    std::printf("\n");
    std::fflush(stdout);
}

inline void printPairings(const BenchStore& b, const std::vector<Pairing>& ps) {
    printHeader();
    for (const auto& p : ps) printPairing(b, p);
}
