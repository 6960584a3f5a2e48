// The monthly fuel write-off and the fuel by norms beside raw loops.
//
// Write-off: 10,000 waybill lines (BENCH_ROWS to change) of 500 drivers,
// 200 vehicles with a fuel card each, written off in one run (the full
// waybills' and the simple waybills' norm step in turn), beside a
// hand-written sqlite3 or libpq loop that does, in one transaction, the
// walk over the month's lines and for each line a card read, a card write
// and the two adds (document line and vehicle row) of the rows our run
// wrote.
// Fuel by norms: KURO_SANAUDOS of 100,000 lines of 200 vehicles with 5
// norm rows each, from the rows read once (as a run asks it), beside the
// raw norm search: one query per line for the latest norm row of the
// vehicle on the day.
// BENCH_PG (or SUITE_TEST_PG) selects the server; BENCH_REPS the rounds
// (the median of each side is printed).
#include "core/process.h"
#include "dialogs/mem.h"
#include "report/desktop.h"
#include "storage/run.h"
#include "storage/table_sql.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"
#include "ui/warnings.h"
#include "fleet/vehicles/fuel_norms.h"
#include "waybills/simple_waybills.h"
#include "waybills/write_off.h"

#include "bench_answers.h"
#include "bench_store.h"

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

// A hand-written program's side, over the stored rows of the tables.
class Raw {
public:
    explicit Raw(const BenchStore& b) {
        if (b.pg()) {
            pg_ = PQconnectdb(b.cfg.conninfo.toUtf8().constData());
        } else {
            sqlite3_open(b.dir.filePath(QStringLiteral("dat/duomenys.db")).toUtf8().constData(), &db_);
            sqlite3_busy_timeout(db_, 5000);
            sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
    }
    ~Raw() {
        for (auto& s : lite_) sqlite3_finalize(s.second);
        if (db_) sqlite3_close(db_);
        if (pg_) PQfinish(pg_);
    }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    struct Cell {
        bool null = false, isInt = false;
        int64_t i = 0;
        std::string b;
    };
    struct Rows {
        std::vector<std::string> cols;
        std::vector<std::vector<Cell>> rows;
    };

    Rows all(const std::string& table, const std::string& where = std::string()) {
        Rows out;
        const std::string sql = "SELECT * FROM " + table + where + " ORDER BY _id";
        if (pg_) {
            PGresult* r = PQexec(pg_, sql.c_str());
            for (int c = 0; c < PQnfields(r); ++c) out.cols.push_back(PQfname(r, c));
            for (int i = 0; i < PQntuples(r); ++i) {
                std::vector<Cell> row;
                for (int c = 0; c < PQnfields(r); ++c)
                    row.push_back({PQgetisnull(r, i, c) != 0, false, 0, std::string(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)))});
                out.rows.push_back(std::move(row));
            }
            PQclear(r);
            return out;
        }
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr);
        for (int c = 0; c < sqlite3_column_count(st); ++c) out.cols.push_back(sqlite3_column_name(st, c));
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<Cell> row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                Cell v;
                const int t = sqlite3_column_type(st, c);
                v.null = t == SQLITE_NULL;
                if (t == SQLITE_INTEGER) v.i = sqlite3_column_int64(st, c), v.isInt = true;
                else v.b.assign(static_cast<const char*>(sqlite3_column_blob(st, c)), size_t(sqlite3_column_bytes(st, c)));
                row.push_back(std::move(v));
            }
            out.rows.push_back(std::move(row));
        }
        sqlite3_finalize(st);
        return out;
    }

    void exec(const std::string& sql) {
        if (pg_) {
            PGresult* r = PQexec(pg_, sql.c_str());
            if (PQresultStatus(r) != PGRES_COMMAND_OK) ++failures;
            PQclear(r);
        } else if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            ++failures;
        }
    }

    // One statement run with the given cells (reading and dropping what it
    // returns); prepared once.
    void run(const std::string& sql, const std::vector<const Cell*>& cells) {
        if (pg_) {
            auto it = pgNames_.find(sql);
            if (it == pgNames_.end()) {
                std::string text;
                int n = 0;
                for (char c : sql) text += c == '?' ? "$" + std::to_string(++n) : std::string(1, c);
                const std::string name = "w" + std::to_string(pgNames_.size());
                PQclear(PQprepare(pg_, name.c_str(), text.c_str(), n, nullptr));
                it = pgNames_.emplace(sql, name).first;
            }
            std::vector<const char*> values;
            std::vector<std::string> ints;
            ints.reserve(cells.size());
            for (const Cell* c : cells) {
                if (c->null) values.push_back(nullptr);
                else if (c->isInt) values.push_back(ints.emplace_back(std::to_string(c->i)).c_str());
                else values.push_back(c->b.c_str());
            }
            PGresult* r = PQexecPrepared(pg_, it->second.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
            const ExecStatusType s = PQresultStatus(r);
            if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) ++failures;
            for (int i = 0; i < PQntuples(r); ++i)
                for (int c = 0; c < PQnfields(r); ++c) scratch_.assign(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)));
            PQclear(r);
            return;
        }
        sqlite3_stmt*& st = lite_[sql];
        if (!st && sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
            ++failures;
            return;
        }
        int at = 1;
        for (const Cell* c : cells) {
            if (c->null) sqlite3_bind_null(st, at++);
            else if (c->isInt) sqlite3_bind_int64(st, at++, c->i);
            else sqlite3_bind_blob(st, at++, c->b.data(), int(c->b.size()), SQLITE_STATIC);
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                scratch_.assign(static_cast<const char*>(sqlite3_column_blob(st, c)), size_t(sqlite3_column_bytes(st, c)));
        if (rc != SQLITE_DONE) ++failures;
        sqlite3_reset(st);
    }

    static std::string insertSql(const std::string& table, const Rows& r) {
        std::string names, marks;
        for (size_t c = 1; c < r.cols.size(); ++c) {
            names += (c > 1 ? "," : "") + r.cols[c];
            marks += c > 1 ? ",?" : "?";
        }
        return "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
    }
    static std::string updateSql(const std::string& table, const Rows& r) {
        std::string sets;
        for (size_t c = 1; c < r.cols.size(); ++c) sets += (c > 1 ? "," : "") + r.cols[c] + "=?";
        return "UPDATE " + table + " SET " + sets + " WHERE _id=?";
    }
    static std::vector<const Cell*> values(const std::vector<Cell>& row, bool idLast) {
        std::vector<const Cell*> v;
        for (size_t c = 1; c < row.size(); ++c) v.push_back(&row[c]);
        if (idLast) v.push_back(&row[0]);
        return v;
    }

    int failures = 0;

private:
    sqlite3* db_ = nullptr;
    PGconn* pg_ = nullptr;
    std::map<std::string, sqlite3_stmt*> lite_;
    std::map<std::string, std::string> pgNames_;
    std::string scratch_;
};

std::string tableOf(st::Table& t) { return st::quoteIdent(t.state().loc.table); }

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
    const std::string f44b = tableOf(ctx.table<db::F44B>()), medkor = tableOf(ctx.table<db::MEDKOR>()),
                      f18b = tableOf(ctx.table<db::F18B>()), nfivod = tableOf(ctx.table<db::NFIVOD>()),
                      fpagra = tableOf(ctx.table<db::FPAGRA>());
    Raw raw(b);
    // The full waybills' write-off and the simple waybills' (the kilometres'
    // norm only), each beside the same raw loop.
    auto writeOff = [&](const fleet::WriteOffVariant& variant, const char* which) {
        std::vector<double> ours, rawSide;
        uint64_t sent = 0;
        for (int r = 0; r < reps; ++r) {
            const uint64_t sent0 = st::Connection::totalSent();
            const double t0 = benchNow();
            const fleet::WriteOffResult w = fleet::FORMUOTI_NURASYMA(ctx, kYear, kMonth, variant);
            ours.push_back(benchNow() - t0);
            sent = st::Connection::totalSent() - sent0;
            if (w.end != fleet::WriteOffResult::End::Done || w.lines != lines)
                std::fprintf(stderr, "%s: end %d, %d lines\n", which, int(w.end), w.lines);
            // The raw side writes the same rows again, then both go.
            const Raw::Rows docLines = raw.all(f18b), vehicles = raw.all(nfivod), cards = raw.all(medkor);
            const std::string addLine = Raw::insertSql(f18b, docLines), addVehicle = Raw::insertSql(nfivod, vehicles),
                              readCard = "SELECT * FROM " + medkor + " WHERE _id=?", writeCard = Raw::updateSql(medkor, cards);
            const double t1 = benchNow();
            raw.exec(b.pg() ? "BEGIN" : "BEGIN IMMEDIATE");
            const Raw::Rows walk = raw.all(f44b);
            for (size_t i = 0; i < walk.rows.size() && i < docLines.rows.size(); ++i) {
                const std::vector<Raw::Cell>& card = cards.rows[i % cards.rows.size()];
                raw.run(readCard, {&card[0]});
                raw.run(writeCard, Raw::values(card, true));
                raw.run(addLine, Raw::values(docLines.rows[i], false));
                raw.run(addVehicle, Raw::values(vehicles.rows[i], false));
            }
            raw.exec("COMMIT");
            rawSide.push_back(benchNow() - t1);
            for (const std::string& t : {f18b, nfivod, fpagra}) raw.exec("DELETE FROM " + t);
        }
        const double mine = median(ours), theirs = median(rawSide);
        std::printf("%s: %s of %d lines: %.1f ms (%.2f ms per 1,000 lines, %llu statements); raw loop %.1f ms "
                    "(%.2f ms per 1,000, %d failed): %.2f times\n",
                    b.backendName(), which, lines, mine * 1e3, mine * 1e6 / lines, static_cast<unsigned long long>(sent), theirs * 1e3,
                    theirs * 1e6 / lines, raw.failures, mine / theirs);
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
    const std::string norms = tableOf(ctx.table<db::AUT_NORM>());
    const st::TableDecl& nd = db::AUT_NORM::decl();
    const std::string inv = st::sql::columnName(nd.fieldIndex("INV"), 0, false),
                      from = st::sql::columnName(nd.fieldIndex("GAL_PRAD"), 0, false);
    ctx.table<db::AUT>().open();  // the write-off closed what it opened
    ctx.table<db::AUT_NORM>().open();
    std::vector<double> book, search;
    st::Decimal total;
    for (int r = 0; r < reps; ++r) {
        const double t0 = benchNow();
        fleet::NormBook nb;
        {
            st::Run run(ctx);
            if (!nb.load(ctx)) std::fprintf(stderr, "norms: %s\n", qPrintable(ctx.errorText()));
        }
        st::Decimal sum;
        for (const fleet::NormWork& w : work) sum += nb.KURO_SANAUDOS(w);
        book.push_back(benchNow() - t0);
        total = sum;
        // The raw search: the vehicle's latest row on the day, one query a line.
        const std::string q = "SELECT * FROM " + norms + " WHERE " + inv + "=? AND " + from + "<=? ORDER BY " + from + " DESC LIMIT 1";
        const double t1 = benchNow();
        raw.exec(b.pg() ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY" : "BEGIN");
        Raw::Cell a{false, true, 0, {}}, d{false, true, 0, {}};
        for (const fleet::NormWork& w : work) {
            a.i = w.inv;
            d.i = w.date;
            raw.run(q, {&a, &d});
        }
        raw.exec("COMMIT");
        search.push_back(benchNow() - t1);
    }
    std::printf("%s: KURO_SANAUDOS of %d lines from the rows read once: %.1f ms (%.3f ms per 1,000; total %s); raw norm search "
                "%.1f ms (%.2f ms per 1,000, %d failed): %.2f times\n",
                b.backendName(), asked, median(book) * 1e3, median(book) * 1e6 / asked, qPrintable(total.toString()),
                median(search) * 1e3, median(search) * 1e6 / asked, raw.failures, median(book) / median(search));
    rpt::desktopOpener() = {};
    return 0;
}
