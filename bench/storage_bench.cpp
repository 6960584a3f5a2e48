// The storage layer against the engine's own interface over the same data:
// a full walk over a key, keyed gets and adds in one transaction, on a
// declared table of BENCH_ROWS records (one million by default on SQLite,
// 100,000 on PostgreSQL).  The raw side is a hand-written sqlite3 or libpq
// program with the layer's connection settings: the walk one statement
// (no pages), each get one prepared statement, the adds one prepared
// statement each on SQLite and pipelined on the server.  Ours and raw
// alternate round by round (BENCH_REPS rounds); the medians, their ratio
// and the statements per round are printed.
#include "bench_limit.h"
#include "storage/context.h"
#include "tables/suite.h"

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

// ---- the hand-written sqlite3 and libpq programs

// A key column's value of a record, as the layer stores it: fields 0 ZNR,
// 1 KOD, 2 PAV (upper-cased in a u column).
struct KeyValue {
    bool text = false;
    int64_t i = 0;
    QByteArray b;
};
std::vector<KeyValue> keyValues(const std::vector<std::string>& cols, const db::PAVAD_Rec& rec) {
    std::vector<KeyValue> out;
    for (const std::string& n : cols) {
        KeyValue v;
        const int field = std::atoi(n.c_str() + 1);
        if (field == 0) v.i = rec.ZNR;
        else if (field == 1) v.i = rec.KOD;
        else {
            v.text = true;
            v.b = QByteArray(rec.PAV.data(), rec.PAV.clippedLen());
            if (n[0] == 'u')
                for (auto& ch : v.b) ch = char(st::upperCp1257(uint8_t(ch)));
        }
        out.push_back(std::move(v));
    }
    return out;
}

struct RawLite {
    sqlite3* db = nullptr;
    explicit RawLite(Data& d) {
        sqlite3_open(d.dir.filePath(QStringLiteral("dat/duomenys.db")).toUtf8().constData(), &db);
        sqlite3_busy_timeout(db, 5000);
        // As the layer's connections commit, cache and read: 16 MB of pages,
        // the file mapped.
        for (const char* p : {"PRAGMA synchronous=NORMAL", "PRAGMA cache_size=-16384", "PRAGMA mmap_size=1073741824"})
            sqlite3_exec(db, p, nullptr, nullptr, nullptr);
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
        const std::vector<std::string> keyCols = keyColumns(d);
        std::string sql = "INSERT INTO \"" + d.table + "\" (_ver,_img";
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
            const std::vector<KeyValue> kv = keyValues(keyCols, rec);
            for (size_t c = 0; c < kv.size(); ++c) {
                if (kv[c].text) sqlite3_bind_blob(st, int(c) + 2, kv[c].b.constData(), int(kv[c].b.size()), SQLITE_TRANSIENT);
                else sqlite3_bind_int64(st, int(c) + 2, kv[c].i);
            }
            if (sqlite3_step(st) != SQLITE_DONE) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        const double s = benchNow() - t0;
        sqlite3_finalize(st);
        return s;
    }

    // The table's key columns, c<field>_<elem> or u<field>_<elem>.
    std::vector<std::string> keyColumns(Data& d) {
        sqlite3_stmt* cols;
        sqlite3_prepare_v2(db, ("SELECT * FROM \"" + d.table + "\" LIMIT 0").c_str(), -1, &cols, nullptr);
        std::vector<std::string> keyCols;
        for (int c = 0; c < sqlite3_column_count(cols); ++c) {
            std::string n = sqlite3_column_name(cols, c);
            if (n[0] == 'c' || n[0] == 'u') keyCols.push_back(n);
        }
        sqlite3_finalize(cols);
        return keyCols;
    }
};

struct RawPg {
    PGconn* c;
    explicit RawPg(Data& d) : c(PQconnectdb(d.cfg.conninfo.toUtf8().constData())) {}
    ~RawPg() { PQfinish(c); }

    // A row as the layer keeps it: id, version and the image into its record.
    static void read(PGresult* r, int row, db::PAVAD_Rec& rec, int64_t& sum) {
        if (size_t(PQgetlength(r, row, 2)) == sizeof rec) std::memcpy(&rec, PQgetvalue(r, row, 2), sizeof rec);
        else std::fprintf(stderr, "raw: image of %d bytes\n", PQgetlength(r, row, 2));
        sum += rec.KOD + PQgetlength(r, row, 0) + PQgetlength(r, row, 1);
    }

    double walk(Data& d) {
        const std::string sql = "SELECT _id,_ver,_img FROM \"" + d.table + "\" WHERE (c0_0<>0 OR c1_0<>0) ORDER BY c0_0, c1_0";
        db::PAVAD_Rec rec;
        int64_t sum = 0;
        const double t0 = benchNow();
        PGresult* r = PQexecParams(c, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 1);
        for (int i = 0; i < PQntuples(r); ++i) read(r, i, rec, sum);
        PQclear(r);
        return benchNow() - t0 + double(sum & 0);
    }

    double get(Data& d, uint32_t seed) {
        const std::string sql = "SELECT _id,_ver,_img FROM \"" + d.table +
                                "\" WHERE c0_0=$1 AND c1_0=$2 AND (c0_0<>0 OR c1_0<>0) ORDER BY c0_0,c1_0,_id LIMIT 1";
        PQclear(PQprepare(c, "raw_get", sql.c_str(), 2, nullptr));
        std::mt19937 rng(seed);
        db::PAVAD_Rec rec;
        int64_t sum = 0;
        const double t0 = benchNow();
        for (int i = 0; i < kGets; ++i) {
            const int k = 1 + int(rng() % uint32_t(d.rows));
            const std::string a = std::to_string(k % 100), b = std::to_string(k / 100);
            const char* v[] = {a.c_str(), b.c_str()};
            PGresult* r = PQexecPrepared(c, "raw_get", 2, v, nullptr, nullptr, 1);
            if (PQntuples(r) == 1) read(r, 0, rec, sum);
            else std::fprintf(stderr, "raw not found: %d\n", k);
            PQclear(r);
        }
        const double s = benchNow() - t0;
        PQclear(PQexec(c, "DEALLOCATE raw_get"));
        return s + double(sum & 0);
    }

    // The adds pipelined: sent one after another, their answers taken at the end.
    double add(Data& d, const std::vector<std::string>& keyCols) {
        std::string sql = "INSERT INTO \"" + d.table + "\" (_ver,_img";
        for (auto& col : keyCols) sql += "," + col;
        sql += ") VALUES (1,$1";
        for (size_t i = 0; i < keyCols.size(); ++i) sql += ",$" + std::to_string(i + 2);
        sql += ")";
        PQclear(PQprepare(c, "raw_add", sql.c_str(), 0, nullptr));
        db::PAVAD_Rec rec;
        const double t0 = benchNow();
        PQclear(PQexec(c, "BEGIN"));
        PQenterPipelineMode(c);
        std::vector<std::string> texts(keyCols.size());
        std::vector<const char*> values(keyCols.size() + 1);
        std::vector<int> lengths(keyCols.size() + 1), formats(keyCols.size() + 1, 1);
        for (int i = 0; i < kAdds; ++i) {
            rec = db::PAVAD_Rec();
            d.keys.into(rec);
            values[0] = reinterpret_cast<const char*>(&rec);
            lengths[0] = int(sizeof rec);
            const std::vector<KeyValue> kv = keyValues(keyCols, rec);
            for (size_t k = 0; k < kv.size(); ++k) {
                if (kv[k].text) {
                    texts[k].assign(kv[k].b.constData(), size_t(kv[k].b.size()));
                } else {
                    texts[k].assign(8, '\0');
                    for (int b = 0; b < 8; ++b) texts[k][size_t(b)] = char(uint64_t(kv[k].i) >> (56 - 8 * b));
                }
                values[k + 1] = texts[k].data();
                lengths[k + 1] = int(texts[k].size());
            }
            PQsendQueryPrepared(c, "raw_add", int(values.size()), values.data(), lengths.data(), formats.data(), 0);
        }
        limit::endPipeline(c);
        PQclear(PQexec(c, "COMMIT"));
        const double s = benchNow() - t0;
        PQclear(PQexec(c, "DEALLOCATE raw_add"));
        return s;
    }

    std::vector<std::string> keyColumns(Data& d) {
        PGresult* r = PQexec(c, ("SELECT * FROM \"" + d.table + "\" LIMIT 0").c_str());
        std::vector<std::string> keyCols;
        for (int i = 0; i < PQnfields(r); ++i) {
            const std::string n = PQfname(r, i);
            if (n[0] == 'c' || n[0] == 'u') keyCols.push_back(n);
        }
        PQclear(r);
        return keyCols;
    }

    // The rows ours and the raw side added go, with their dead rows, outside what is timed.
    void dropAdded(Data& d) {
        PQclear(PQexec(c, ("DELETE FROM \"" + d.table + "\" WHERE c0_0>=150").c_str()));
        PQclear(PQexec(c, ("VACUUM \"" + d.table + "\"").c_str()));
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
    auto none = [](auto f) { return [f](const std::vector<st::SentStatement>&) { return f(); }; };
    if (d.pg()) {
        RawPg raw(d);
        const std::vector<std::string> keyCols = raw.keyColumns(d);
        out.push_back(alternate(
            "walk", reps, [&] { return walkOurs(d); }, none([&] { return raw.walk(d); }), false));
        out.push_back(alternate(
            "get x10000", reps, [&] { return getOurs(d, seed); }, none([&] { return raw.get(d, seed++); }), false));
        out.push_back(alternate(
            "add x20000 (one transaction)", reps, [&] { return addOurs(d); }, none([&] {
                const double s = raw.add(d, keyCols);
                raw.dropAdded(d);
                return s;
            }),
            false));
    } else {
        RawLite raw(d);
        out.push_back(alternate(
            "walk", reps, [&] { return walkOurs(d); }, none([&] { return raw.walk(d); }), false));
        out.push_back(alternate(
            "get x10000", reps, [&] { return getOurs(d, seed); }, none([&] { return raw.get(d, seed++); }), false));
        out.push_back(alternate(
            "add x20000 (one transaction)", reps, [&] { return addOurs(d); }, none([&] { return raw.add(d); }), false));
    }
    std::printf("%d records\n", d.rows);
    printPairings(d, out);
    return 0;
}
