// A throwaway data folder for the benchmarks: its store and one window
// context, and the row count asked for by BENCH_ROWS.  With BENCH_PG (or
// SUITE_TEST_PG) naming a PostgreSQL server the shared tables live there, in
// a schema of their own.
//
// Replay runs statements the storage layer sent through the engine's own
// interface (sqlite3 or libpq), each distinct statement prepared once before
// the clock starts: what a hand-written loop with the same SQL costs.
#pragma once

#include "bench_folder.h"
#include "storage/context.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QUuid>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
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
inline double benchNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What the layer sent while it is alive.
struct Recording {
    std::vector<st::SentStatement> log;
    uint64_t before = st::Connection::totalSent();
    Recording() { st::Connection::recordTo(&log); }
    ~Recording() { stop(); }
    void stop() { st::Connection::recordTo(nullptr); }
    uint64_t trips() const { return st::Connection::totalSent() - before; }
};

class Replay {
public:
    explicit Replay(const BenchStore& b) {
        if (b.pg()) {
            pg_ = PQconnectdb(b.cfg.conninfo.toUtf8().constData());
        } else {
            sqlite3_open(b.dir.filePath(QStringLiteral("dat/duomenys.db")).toUtf8().constData(), &db_);
            sqlite3_open(b.dir.filePath(QStringLiteral("dat/duomenys.db-locks")).toUtf8().constData(), &bk_);
            // The settings the layer's connections have; the hold test its
            // writes call is taken as passed.
            for (sqlite3* d : {db_, bk_}) {
                sqlite3_busy_timeout(d, 5000);
                sqlite3_exec(d, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
            }
            // The data's connection keeps as many pages and reads them out of
            // the mapped file, as the layer's does.
            sqlite3_exec(db_, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
            sqlite3_exec(db_, "PRAGMA mmap_size=1073741824", nullptr, nullptr, nullptr);
            sqlite3_create_function_v2(
                db_, "st_not_held", -1, SQLITE_UTF8, nullptr,
                [](sqlite3_context* cx, int, sqlite3_value**) { sqlite3_result_int(cx, 1); }, nullptr, nullptr, nullptr);
        }
    }
    ~Replay() {
        for (auto& [k, st] : lite_) sqlite3_finalize(st);
        if (db_) sqlite3_close(db_);
        if (bk_) sqlite3_close(bk_);
        if (pg_) PQfinish(pg_);
    }
    // A hand-written program makes no savepoints of its own.
    static bool skipped(const std::string& sql) {
        return sql.rfind("SAVEPOINT", 0) == 0 || sql.rfind("RELEASE", 0) == 0 || sql.rfind("ROLLBACK TO", 0) == 0;
    }
    // Runs the log and returns its seconds; failures are counted.  Each
    // statement is prepared and found before the clock starts, so the loop
    // only binds, steps and reads, as a hand-written one would.
    double run(const std::vector<st::SentStatement>& log) {
        std::vector<void*> handles(log.size(), nullptr);
        for (size_t i = 0; i < log.size(); ++i)
            if (!skipped(log[i].sql) && !(handles[i] = statement(log[i]))) countFailure();
        const double t0 = benchNow();
        for (size_t i = 0; i < log.size(); ++i)
            if (handles[i]) exec(i, log[i], handles[i]);
        return benchNow() - t0;
    }
    // The same statements as one transaction of a hand-written program: the
    // log's own transaction and savepoint statements are left out and one
    // BEGIN ... COMMIT holds them all (timed with them).
    double runInOneTransaction(const std::vector<st::SentStatement>& log) {
        std::vector<st::SentStatement> inner;
        inner.reserve(log.size() + 2);
        inner.push_back({"BEGIN", {}, false});
        for (const st::SentStatement& s : log)
            if (!skipped(s.sql) && !control(s.sql)) inner.push_back(s);
        inner.push_back({"COMMIT", {}, false});
        return run(inner);
    }
    int failures = 0;
    // Every replay's failures, also summed where the pairing of a round can
    // see them without knowing which replay its raw side made.
    static int& failuresOfAll() {
        static int n = 0;
        return n;
    }
    // When set, each value read is handed over as the loop reads it (the
    // statement's place in the log, the column, the bytes): a raw loop that
    // works on its rows does that work there, inside the timed loop.
    std::function<void(size_t, int, const char*, size_t)> onValue;

private:
    void countFailure() {
        ++failures;
        ++failuresOfAll();
    }
    static bool control(const std::string& sql) {
        return sql.rfind("BEGIN", 0) == 0 || sql.rfind("COMMIT", 0) == 0 || sql.rfind("ROLLBACK", 0) == 0 ||
               sql.rfind("END", 0) == 0;
    }
    struct Key {
        std::string sql;
        bool meta;
        bool operator==(const Key& o) const { return sql == o.sql && meta == o.meta; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<std::string>()(k.sql) ^ size_t(k.meta); }
    };

    void* statement(const st::SentStatement& s) {
        Key k{s.sql, s.meta};
        if (pg_) {
            // A copy of rows is not prepared: it goes as the layer sent it.
            if (isCopy(s.sql)) return &copy_;
            auto it = pgNames_.find(k);
            if (it != pgNames_.end()) return &it->second;
            std::string text;
            int n = 0;
            for (char c : s.sql) text += c == '?' ? "$" + std::to_string(++n) : std::string(1, c);
            std::vector<Oid> types(size_t(n), 0);
            for (size_t i = 0; i < s.params.size() && i < types.size(); ++i)
                if (s.params[i].kind == st::SqlVal::Int) types[i] = 20;
            std::string name = "r" + std::to_string(pgNames_.size());
            PQclear(PQprepare(pg_, name.c_str(), text.c_str(), n, types.data()));
            return &pgNames_.emplace(k, name).first->second;
        }
        auto it = lite_.find(k);
        if (it != lite_.end()) return it->second;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v3(s.meta ? bk_ : db_, s.sql.c_str(), int(s.sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        lite_.emplace(k, st);
        return st;
    }

    void exec(size_t at, const st::SentStatement& s, void* handle) {
        const size_t n = s.params.size();
        if (pg_ && isCopy(s.sql)) {
            PGresult* r = PQexec(pg_, s.sql.c_str());
            const bool in = PQresultStatus(r) == PGRES_COPY_IN;
            PQclear(r);
            const QByteArray& data = s.params.at(0).b;
            if (in) PQputCopyData(pg_, data.constData(), int(data.size()));
            if (in) PQputCopyEnd(pg_, nullptr);
            bool ok = in;
            while ((r = PQgetResult(pg_))) {
                ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
                PQclear(r);
            }
            if (!ok) countFailure();
            return;
        }
        if (pg_) {
            auto* name = static_cast<std::string*>(handle);
            std::vector<const char*> values(n);
            std::vector<int> lengths(n), formats(n, 1);
            std::vector<char> ints(n * 8);
            for (size_t i = 0; i < n; ++i) {
                const st::SqlVal& v = s.params[i];
                if (v.kind == st::SqlVal::Null) continue;
                if (v.kind == st::SqlVal::Int) {
                    for (int b = 0; b < 8; ++b) ints[i * 8 + size_t(b)] = char(uint64_t(v.i) >> (56 - 8 * b));
                    values[i] = &ints[i * 8];
                    lengths[i] = 8;
                } else {
                    values[i] = v.b.isEmpty() ? "" : v.b.constData();
                    lengths[i] = int(v.b.size());
                }
            }
            PGresult* r = PQexecPrepared(pg_, name->c_str(), int(n), values.data(), lengths.data(), formats.data(), 1);
            ExecStatusType st = PQresultStatus(r);
            if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) countFailure();
            for (int row = 0; row < PQntuples(r); ++row)
                for (int c = 0; c < PQnfields(r); ++c) {
                    if (onValue) onValue(at, c, PQgetvalue(r, row, c), size_t(PQgetlength(r, row, c)));
                    else scratch_.assign(PQgetvalue(r, row, c), size_t(PQgetlength(r, row, c)));
                }
            PQclear(r);
            return;
        }
        auto* st = static_cast<sqlite3_stmt*>(handle);
        for (size_t i = 0; i < n; ++i) {
            const st::SqlVal& v = s.params[i];
            if (v.kind == st::SqlVal::Int) sqlite3_bind_int64(st, int(i) + 1, v.i);
            else if (v.kind == st::SqlVal::Bytes)
                sqlite3_bind_blob(st, int(i) + 1, v.b.isEmpty() ? "" : v.b.constData(), int(v.b.size()), SQLITE_STATIC);
            else sqlite3_bind_null(st, int(i) + 1);
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(st, c));
                const auto n = size_t(sqlite3_column_bytes(st, c));
                if (onValue) onValue(at, c, p, n);
                else scratch_.assign(p, n);
            }
        if (rc != SQLITE_DONE) countFailure();
        sqlite3_reset(st);
    }

    static bool isCopy(const std::string& sql) { return sql.rfind("COPY ", 0) == 0; }

    sqlite3 *db_ = nullptr, *bk_ = nullptr;
    PGconn* pg_ = nullptr;
    std::string copy_;  // the handle of a copy of rows
    std::unordered_map<Key, sqlite3_stmt*, KeyHash> lite_;
    std::unordered_map<Key, std::string, KeyHash> pgNames_;
    std::string scratch_;
};

// Runs ours and the raw side alternately, round by round, so that the load
// drift of a shared machine lands on both; keeps the median of each side
// and the statements ours sent per round.  `ours` returns its own seconds
// (so it can leave set-up out); `raw` is given what ours sent that round
// and returns its seconds.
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

// record: keep what ours sent for the raw side (a replay needs it; keeping
// it costs ours a copy of every value).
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
        const int failedBefore = Replay::failuresOfAll();
        p.raw.push_back(raw(rec.log));
        p.failures += Replay::failuresOfAll() - failedBefore;
    }
    return p;
}

inline void printHeader() {
    std::printf("%-10s %-30s %12s %12s %7s %10s\n", "backend", "case", "ours ms", "raw ms", "ratio", "statements");
}

inline void printPairing(const BenchStore& b, const Pairing& p) {
    const double m = median(p.mine) * 1000, r = median(p.raw) * 1000;
    std::printf("%-10s %-30s %12.3f %12.3f %7.2f %10llu", b.backendName(), p.name.c_str(), m, r, r > 0 ? m / r : 0,
                static_cast<unsigned long long>(p.trips));
    if (p.failures) std::printf("   (%d replayed statements failed)", p.failures);
    std::printf("\n");
    std::fflush(stdout);
}

inline void printPairings(const BenchStore& b, const std::vector<Pairing>& ps) {
    printHeader();
    for (const auto& p : ps) printPairing(b, p);
}
