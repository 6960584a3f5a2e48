// The storage layer against a hand-written sqlite3 loop over the same data:
// a full walk over a key, keyed gets and adds, on a declared table of one
// million records (BENCH_ROWS to change).  Prints the ratio of each pair.
#include "storage/context.h"
#include "tables/suite.h"

#include <QDir>
#include <QTemporaryDir>

#include "bench_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <random>

namespace {

struct Data : BenchStore {
    sqlite3* raw = nullptr;
    std::string table;
    int rows = 0;

    Data() {
        rows = BenchStore::rows(1000000);
        auto& t = ctx->table<db::PAVAD>();
        t.create();
        t.open();
        t.stream();
        // Codes from 1: a record whose list and code are both 0 is left out
        // of the optional key.
        for (int i = 1; i <= rows; ++i) {
            t.clear();
            t.rec.ZNR = uint8_t(i % 100);
            t.rec.KOD = int16_t(i / 100);
            t.rec.PAV = QStringLiteral("Pavadinimas %1").arg(i);
            t.add();
        }
        t.flush();
        table = store->locate(t.name()).table;
        sqlite3_open(dir.filePath(QStringLiteral("dat/duomenys.db")).toUtf8().constData(), &raw);
        // Start both sides from a checkpointed database.
        sqlite3_exec(raw, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    ~Data() { sqlite3_close(raw); }
};

Data& data() {
    static Data d;
    return d;
}

void BM_WalkOurs(benchmark::State& state) {
    auto& t = data().ctx->table<db::PAVAD>();
    for (auto _ : state) {
        int64_t n = 0, sum = 0;
        t.set(db::PAVAD::NR_KEY);
        while (t.next()) {
            ++n;
            sum += t.rec.KOD;
        }
        benchmark::DoNotOptimize(sum);
        if (n != data().rows) state.SkipWithError("short walk");
    }
    state.SetItemsProcessed(state.iterations() * data().rows);
}

void BM_WalkRaw(benchmark::State& state) {
    Data& d = data();
    std::string sql = "SELECT _id,_ver,_img FROM \"" + d.table + "\" WHERE (c0_0<>0 OR c1_0<>0) ORDER BY c0_0, c1_0";
    sqlite3_stmt* st;
    sqlite3_prepare_v2(d.raw, sql.c_str(), -1, &st, nullptr);
    db::PAVAD_Rec rec;
    for (auto _ : state) {
        int64_t n = 0, sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::memcpy(&rec, sqlite3_column_blob(st, 2), sizeof rec);
            ++n;
            sum += rec.KOD;
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * d.rows);
}

constexpr int kGets = 10000;

void BM_GetOurs(benchmark::State& state) {
    auto& t = data().ctx->table<db::PAVAD>();
    std::mt19937 rng(1);
    for (auto _ : state) {
        for (int i = 0; i < kGets; ++i) {
            int k = 1 + int(rng() % uint32_t(data().rows));
            t.clear();
            t.rec.ZNR = uint8_t(k % 100);
            t.rec.KOD = k / 100;
            if (!t.get(db::PAVAD::NR_KEY)) state.SkipWithError("not found");
        }
    }
    state.SetItemsProcessed(state.iterations() * kGets);
}

void BM_GetRaw(benchmark::State& state) {
    Data& d = data();
    std::string sql = "SELECT _id,_ver,_img FROM \"" + d.table + "\" WHERE c0_0=? AND c1_0=? AND (c0_0<>0 OR c1_0<>0) LIMIT 1";
    sqlite3_stmt* st;
    sqlite3_prepare_v2(d.raw, sql.c_str(), -1, &st, nullptr);
    std::mt19937 rng(1);
    db::PAVAD_Rec rec;
    for (auto _ : state) {
        for (int i = 0; i < kGets; ++i) {
            int k = 1 + int(rng() % uint32_t(d.rows));
            sqlite3_bind_int64(st, 1, k % 100);
            sqlite3_bind_int64(st, 2, k / 100);
            if (sqlite3_step(st) == SQLITE_ROW) std::memcpy(&rec, sqlite3_column_blob(st, 2), sizeof rec);
            else state.SkipWithError("not found");
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * kGets);
}

constexpr int kAdds = 20000;

void BM_AddOurs(benchmark::State& state) {
    auto& t = data().ctx->table<db::PAVAD>();
    int base = 0;
    for (auto _ : state) {
        t.stream();
        for (int i = 0; i < kAdds; ++i) {
            t.clear();
            t.rec.ZNR = 200;
            t.rec.KOD = base + i;
            t.rec.PAV = QStringLiteral("Naujas %1").arg(base + i);
            if (!t.add()) state.SkipWithError("add failed");
        }
        t.flush();
        base += kAdds;
    }
    state.SetItemsProcessed(state.iterations() * kAdds);
}

void BM_AddRaw(benchmark::State& state) {
    Data& d = data();
    // The same columns our layer writes: image, key columns of every key.
    std::string sql = "INSERT INTO \"" + d.table + "\" (_ver,_img";
    sqlite3_stmt* cols;
    sqlite3_prepare_v2(d.raw, ("SELECT * FROM \"" + d.table + "\" LIMIT 0").c_str(), -1, &cols, nullptr);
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
    sqlite3_prepare_v2(d.raw, sql.c_str(), -1, &st, nullptr);
    int base = 0;
    db::PAVAD_Rec rec;
    for (auto _ : state) {
        sqlite3_exec(d.raw, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < kAdds; ++i) {
            rec = db::PAVAD_Rec();
            rec.ZNR = 201;
            rec.KOD = base + i;
            rec.PAV = QStringLiteral("Naujas %1").arg(base + i);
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
            if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(d.raw));
            sqlite3_reset(st);
        }
        sqlite3_exec(d.raw, "COMMIT", nullptr, nullptr, nullptr);
        base += kAdds;
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * kAdds);
}

BENCHMARK(BM_WalkOurs)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GetOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddOurs)->Unit(benchmark::kMillisecond)->Iterations(3);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::fprintf(stderr, "preparing %d records...\n", data().rows);
    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    for (const char* what : {"Walk", "Get", "Add"}) {
        std::string ours, raw;
        for (auto& [n, t] : rep.times) {
            if (n.find(std::string("BM_") + what + "Ours") == 0) ours = n;
            if (n.find(std::string("BM_") + what + "Raw") == 0) raw = n;
        }
        if (!ours.empty() && !raw.empty())
            std::printf("%-5s ours / raw sqlite3 = %.2f\n", what, rep.times[ours] / rep.times[raw]);
    }
    return 0;
}
