// The storage layer against the engine's own interface over the same data:
// a full walk over a key, keyed gets and adds in one transaction, on a
// declared table of BENCH_ROWS records (one million by default on SQLite,
// 100,000 on PostgreSQL).  On SQLite the raw side is a hand-written sqlite3
// loop (one statement per walk, no pages); on PostgreSQL it is a libpq loop
// that replays the statements the layer sent.  Ours and raw alternate round
// by round (BENCH_REPS rounds); the medians, their ratio and the statements
// per round are printed.
#include "storage/context.h"
#include "tables/suite.h"

#include "bench_store.h"

#include <cstdio>
#include <random>

namespace {

// Keys of the added records: every round takes fresh ones, KOD within its
// 16 bits and lists 150.. apart from the loaded 0..99, names unique.
struct KeySource {
    int next = 0;
    template <typename Rec>
    void into(Rec& r) {
        r.ZNR = uint8_t(150 + next / 30000);
        r.KOD = int16_t(next % 30000);
        r.PAV = QStringLiteral("Naujas %1").arg(next);  // unique within its list too
        ++next;
    }
};

struct Data : BenchStore {
    std::string table;
    int rows = 0;
    KeySource keys;

    Data() {
        rows = BenchStore::rows(pg() ? 100000 : 1000000);
        auto& t = ctx->table<db::PAVAD>();
        t.create();
        t.open();
        // Codes from 1: a record whose list and code are both 0 is left out
        // of the optional key.
        for (int i = 1; i <= rows;) {
            ctx->begin(30, {&t});
            for (int n = 0; n < 20000 && i <= rows; ++n, ++i) {
                t.clear();
                t.rec.ZNR = uint8_t(i % 100);
                t.rec.KOD = int16_t(i / 100);
                t.rec.PAV = QStringLiteral("Pavadinimas %1").arg(i);
                t.add();
            }
            ctx->commit();
        }
        table = store->locate(t.name()).table;
        settle();
        if (!pg()) {
            sqlite3* raw;
            sqlite3_open(dir.filePath(QStringLiteral("dat/duomenys.db")).toUtf8().constData(), &raw);
            // Start both sides from a checkpointed database.
            sqlite3_exec(raw, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        }
    }
};

double walkOurs(Data& d) {
    auto& t = d.ctx->table<db::PAVAD>();
    const double t0 = benchNow();
    int64_t n = 0, sum = 0;
    t.set(db::PAVAD::NR_KEY);
    while (t.next()) {
        ++n;
        sum += t.rec.KOD;
    }
    const double s = benchNow() - t0;
    if (n != d.rows) std::fprintf(stderr, "short walk: %lld of %d\n", static_cast<long long>(n), d.rows);
    return s + double(sum & 0);
}

constexpr int kGets = 10000;

double getOurs(Data& d, uint32_t seed) {
    auto& t = d.ctx->table<db::PAVAD>();
    std::mt19937 rng(seed);
    const double t0 = benchNow();
    for (int i = 0; i < kGets; ++i) {
        int k = 1 + int(rng() % uint32_t(d.rows));
        t.clear();
        t.rec.ZNR = uint8_t(k % 100);
        t.rec.KOD = int16_t(k / 100);
        if (!t.get(db::PAVAD::NR_KEY)) std::fprintf(stderr, "not found: %d\n", k);
    }
    return benchNow() - t0;
}

constexpr int kAdds = 20000;

double addOurs(Data& d) {
    auto& t = d.ctx->table<db::PAVAD>();
    const double t0 = benchNow();
    d.ctx->begin(30, {&t});
    for (int i = 0; i < kAdds; ++i) {
        t.clear();
        d.keys.into(t.rec);
        if (!t.add()) std::fprintf(stderr, "add failed: %s\n", qPrintable(d.ctx->error().fileText));
    }
    d.ctx->commit();
    return benchNow() - t0;
}

// ---- the hand-written sqlite3 loops

struct RawLite {
    sqlite3* db = nullptr;
    explicit RawLite(Data& d) {
        sqlite3_open(d.dir.filePath(QStringLiteral("dat/duomenys.db")).toUtf8().constData(), &db);
        sqlite3_busy_timeout(db, 5000);
        // As the layer's connections commit.
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        // The engine's default page cache, or BENCH_RAW_CACHE_KB of it (the
        // layer's connections keep 16 MB).
        if (const int kb = qEnvironmentVariableIntValue("BENCH_RAW_CACHE_KB"))
            sqlite3_exec(db, ("PRAGMA cache_size=-" + std::to_string(kb)).c_str(), nullptr, nullptr, nullptr);
    }
    ~RawLite() { sqlite3_close(db); }

    // What a hand-written reader keeps of a row, as the layer does: its id
    // and version, and its image copied into the record (checked for size).
    struct Row {
        int64_t id = 0, ver = 0;
        db::PAVAD_Rec rec;
        void read(sqlite3_stmt* st) {
            id = sqlite3_column_int64(st, 0);
            ver = sqlite3_column_int64(st, 1);
            const void* img = sqlite3_column_blob(st, 2);
            if (size_t(sqlite3_column_bytes(st, 2)) == sizeof rec) std::memcpy(&rec, img, sizeof rec);
            else std::fprintf(stderr, "raw: image of %d bytes\n", sqlite3_column_bytes(st, 2));
        }
    };

    double walk(Data& d) {
        std::string sql = "SELECT _id,_ver,_img FROM \"" + d.table + "\" WHERE (c0_0<>0 OR c1_0<>0) ORDER BY c0_0, c1_0";
        sqlite3_stmt* st;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        Row row;
        const double t0 = benchNow();
        int64_t sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            row.read(st);
            sum += row.rec.KOD;
        }
        const double s = benchNow() - t0;
        sqlite3_finalize(st);
        return s + double(sum & 0);
    }

    double get(Data& d, uint32_t seed) {
        std::string sql = "SELECT _id,_ver,_img FROM \"" + d.table +
                          "\" WHERE c0_0=? AND c1_0=? AND (c0_0<>0 OR c1_0<>0) ORDER BY c0_0,c1_0,_id LIMIT 1";
        sqlite3_stmt* st;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        std::mt19937 rng(seed);
        Row row;
        const double t0 = benchNow();
        for (int i = 0; i < kGets; ++i) {
            int k = 1 + int(rng() % uint32_t(d.rows));
            sqlite3_bind_int64(st, 1, k % 100);
            sqlite3_bind_int64(st, 2, k / 100);
            if (sqlite3_step(st) == SQLITE_ROW) row.read(st);
            else std::fprintf(stderr, "raw not found: %d\n", k);
            sqlite3_reset(st);
        }
        const double s = benchNow() - t0;
        sqlite3_finalize(st);
        return s;
    }

    // The same columns our layer writes: image, key columns of every key.
    double add(Data& d) {
        std::string sql = "INSERT INTO \"" + d.table + "\" (_ver,_img";
        sqlite3_stmt* cols;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + d.table + "\" LIMIT 0").c_str(), -1, &cols, nullptr);
        std::vector<std::string> keyCols;
        for (int c = 0; c < sqlite3_column_count(cols); ++c) {
            std::string n = sqlite3_column_name(cols, c);
            if (n[0] == 'c' || n[0] == 'u') keyCols.push_back(n);
        }
        sqlite3_finalize(cols);
        for (auto& c : keyCols) sql += "," + c;
        sql += ") VALUES (1,?";
        for (size_t i = 0; i < keyCols.size(); ++i) sql += ",?";
        sql += ")";
        sqlite3_stmt* st;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        db::PAVAD_Rec rec;
        const double t0 = benchNow();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kAdds; ++i) {
            rec = db::PAVAD_Rec();
            d.keys.into(rec);
            sqlite3_bind_blob(st, 1, &rec, sizeof rec, SQLITE_STATIC);
            for (size_t c = 0; c < keyCols.size(); ++c) {
                const std::string& n = keyCols[c];
                int col = 2 + int(c);
                // c<field>_<elem> / u<field>_<elem>: field 0 ZNR, 1 KOD, 2 PAV
                int field = std::atoi(n.c_str() + 1);
                if (field == 0) sqlite3_bind_int64(st, col, rec.ZNR);
                else if (field == 1) sqlite3_bind_int64(st, col, rec.KOD);
                else {
                    QByteArray b(rec.PAV.data(), rec.PAV.clippedLen());
                    if (n[0] == 'u')
                        for (auto& ch : b) ch = char(st::upperCp1257(uint8_t(ch)));
                    sqlite3_bind_blob(st, col, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(st) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        const double s = benchNow() - t0;
        sqlite3_finalize(st);
        return s;
    }
};

}  // namespace

int main() {
    std::fprintf(stderr, "preparing...\n");
    Data d;
    std::fprintf(stderr, "%d records on %s\n", d.rows, d.backendName());
    const int reps = BenchStore::reps(5);
    std::vector<Pairing> out;
    uint32_t seed = 1;
    if (d.pg()) {
        // The replay writes what ours wrote: ours' rows go first, untimed.
        Replay raw(d);
        auto dropAdded = [&] {
            PGconn* c = PQconnectdb(d.cfg.conninfo.toUtf8().constData());
            PQclear(PQexec(c, ("DELETE FROM \"" + d.table + "\" WHERE c0_0>=150").c_str()));
            PQclear(PQexec(c, ("VACUUM \"" + d.table + "\"").c_str()));
            PQfinish(c);
        };
        auto replay = [&](const std::vector<st::SentStatement>& log) { return raw.run(log); };
        out.push_back(alternate("walk", reps, [&] { return walkOurs(d); }, replay));
        out.push_back(alternate("get x10000", reps, [&] { return getOurs(d, seed++); }, replay));
        out.push_back(alternate("add x20000 (one transaction)", reps, [&] { return addOurs(d); },
                                [&](const std::vector<st::SentStatement>& log) {
                                    dropAdded();
                                    double s = raw.run(log);
                                    dropAdded();
                                    return s;
                                }));
        out.back().failures = raw.failures;
    } else {
        RawLite raw(d);
        out.push_back(alternate("walk", reps, [&] { return walkOurs(d); },
                                [&](const std::vector<st::SentStatement>&) { return raw.walk(d); }, false));
        out.push_back(alternate("get x10000", reps, [&] { return getOurs(d, seed); },
                                [&](const std::vector<st::SentStatement>&) { return raw.get(d, seed++); }, false));
        out.push_back(alternate("add x20000 (one transaction)", reps, [&] { return addOurs(d); },
                                [&](const std::vector<st::SentStatement>&) { return raw.add(d); }, false));
    }
    std::printf("%d records\n", d.rows);
    printPairings(d, out);
    return 0;
}
