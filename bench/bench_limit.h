// The limit a run is put beside: a hand-written sqlite3 or libpq program
// doing the least database work the run's result needs.  In one
// transaction it reads each table the run needs once (every value taken)
// and writes the net row difference the run made: the rows it added,
// rewrote and deleted, found by comparing the written tables before and
// after it (a record deleted and the same one added again counts as
// none).  On the server the deletes go as one statement, the adds as
// one COPY and the rewrites pipelined; on the embedded store each by a
// prepared statement.  It never replays the run's statements, so what the
// run sends beyond its result shows in the ratio.
//
// A round: before() takes the written tables' rows, ours runs, after()
// finds the difference and puts the tables back as they were, outside what
// is timed; run() makes the difference again, timed, and leaves the tables
// as ours left them.  beside() pairs the two round by round.
#pragma once

#include "bench_store.h"
#include "storage/table.h"
#include "storage/table_sql.h"

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace limit {

struct Cell {
    enum Kind : uint8_t { Null, Int, Real, Text, Bytes } kind = Null;
    int64_t i = 0;
    double r = 0;
    std::string b;  // on the server every value in its binary form
    bool operator==(const Cell& o) const { return kind == o.kind && i == o.i && r == o.r && b == o.b; }
};
using Row = std::vector<Cell>;

// A table's rows by record id, with its columns.
struct Rows {
    std::vector<std::string> cols;
    std::map<int64_t, Row> rows;
};

// What makes one state of a table into another.
struct Difference {
    std::vector<int64_t> deletes;
    std::vector<const Row*> rewrites, adds;
    bool empty() const { return deletes.empty() && rewrites.empty() && adds.empty(); }
};

// A record image as a read meets it, for a limit that works on what it
// reads as the run does.
using Image = std::function<void(const char* img, size_t size)>;

class Db {
public:
    virtual ~Db() = default;
    virtual void begin(bool writes) = 0;
    virtual void commit() = 0;
    // Reads every row of the query, taking each value; each row's image
    // goes to `image` when one is given.
    virtual void read(const std::string& sql, const Image& image) = 0;
    // The rows of a table (none when it does not exist).
    virtual Rows take(const std::string& table) = 0;
    virtual void apply(const std::string& table, const std::vector<std::string>& cols, const Difference& d) = 0;
    virtual void exec(const std::string& sql) = 0;
    int failures = 0;
};

class LiteDb final : public Db {
public:
    explicit LiteDb(const QString& file) {
        sqlite3_open(file.toUtf8().constData(), &db_);
        // The layer's connection's settings.
        sqlite3_busy_timeout(db_, 5000);
        for (const char* p : {"PRAGMA synchronous=NORMAL", "PRAGMA cache_size=-16384", "PRAGMA mmap_size=1073741824"})
            sqlite3_exec(db_, p, nullptr, nullptr, nullptr);
    }
    ~LiteDb() override {
        for (auto& [sql, st] : stmts_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    void begin(bool writes) override { exec(writes ? "BEGIN IMMEDIATE" : "BEGIN"); }
    void commit() override { exec("COMMIT"); }
    void read(const std::string& sql, const Image& image) override {
        sqlite3_stmt* st = statement(sql);
        if (!st) return;
        int img = -1;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            if (std::strcmp(sqlite3_column_name(st, c), "_img") == 0) img = c;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                if (sqlite3_column_type(st, c) == SQLITE_INTEGER) {
                    sum_ += sqlite3_column_int64(st, c);
                    continue;
                }
                const auto* p = static_cast<const char*>(sqlite3_column_blob(st, c));
                const auto n = size_t(sqlite3_column_bytes(st, c));
                if (c == img && image) image(p, n);
                else scratch_.assign(p, n);
            }
        if (rc != SQLITE_DONE) ++failures;
        sqlite3_reset(st);
    }
    Rows take(const std::string& table) override {
        Rows out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, ("SELECT * FROM " + table).c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
        int id = 0;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            out.cols.push_back(sqlite3_column_name(st, c));
            if (out.cols.back() == "_id") id = c;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row row(size_t(sqlite3_column_count(st)));
            for (int c = 0; c < int(row.size()); ++c) {
                Cell& v = row[size_t(c)];
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_NULL: break;
                    case SQLITE_INTEGER: v.kind = Cell::Int, v.i = sqlite3_column_int64(st, c); break;
                    case SQLITE_FLOAT: v.kind = Cell::Real, v.r = sqlite3_column_double(st, c); break;
                    case SQLITE_TEXT:
                        v.kind = Cell::Text;
                        v.b.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                   size_t(sqlite3_column_bytes(st, c)));
                        break;
                    default:
                        v.kind = Cell::Bytes;
                        v.b.assign(static_cast<const char*>(sqlite3_column_blob(st, c)), size_t(sqlite3_column_bytes(st, c)));
                }
            }
            const int64_t key = row[size_t(id)].i;
            out.rows.emplace(key, std::move(row));
        }
        sqlite3_finalize(st);
        return out;
    }
    void apply(const std::string& table, const std::vector<std::string>& cols, const Difference& d) override {
        if (!d.deletes.empty()) {
            sqlite3_stmt* st = statement("DELETE FROM " + table + " WHERE _id=?");
            for (int64_t id : d.deletes) {
                sqlite3_bind_int64(st, 1, id);
                step(st);
            }
        }
        int id = 0;
        std::string sets, names, marks;
        for (size_t c = 0; c < cols.size(); ++c) {
            if (cols[c] == "_id") id = int(c);
            else sets += (sets.empty() ? "" : ",") + cols[c] + "=?";
            names += (c ? "," : "") + cols[c];
            marks += c ? ",?" : "?";
        }
        if (!d.rewrites.empty()) {
            sqlite3_stmt* st = statement("UPDATE " + table + " SET " + sets + " WHERE _id=?");
            for (const Row* r : d.rewrites) {
                int at = 1;
                for (size_t c = 0; c < r->size(); ++c)
                    if (int(c) != id) bind(st, at++, (*r)[c]);
                bind(st, at, (*r)[size_t(id)]);
                step(st);
            }
        }
        if (!d.adds.empty()) {
            sqlite3_stmt* st = statement("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")");
            for (const Row* r : d.adds) {
                for (size_t c = 0; c < r->size(); ++c) bind(st, int(c) + 1, (*r)[c]);
                step(st);
            }
        }
    }

    void exec(const std::string& sql) override {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ++failures;
    }

private:
    sqlite3_stmt* statement(const std::string& sql) {
        sqlite3_stmt*& st = stmts_[sql];
        if (!st && sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "limit: %s: %s\n", sql.c_str(), sqlite3_errmsg(db_));
            ++failures;
        }
        return st;
    }
    static void bind(sqlite3_stmt* st, int at, const Cell& v) {
        switch (v.kind) {
            case Cell::Null: sqlite3_bind_null(st, at); break;
            case Cell::Int: sqlite3_bind_int64(st, at, v.i); break;
            case Cell::Real: sqlite3_bind_double(st, at, v.r); break;
            case Cell::Text: sqlite3_bind_text(st, at, v.b.data(), int(v.b.size()), SQLITE_STATIC); break;
            case Cell::Bytes: sqlite3_bind_blob(st, at, v.b.data(), int(v.b.size()), SQLITE_STATIC); break;
        }
    }
    void step(sqlite3_stmt* st) {
        if (sqlite3_step(st) != SQLITE_DONE) {
            std::fprintf(stderr, "limit: %s\n", sqlite3_errmsg(db_));
            ++failures;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> stmts_;
    std::string scratch_;
    int64_t sum_ = 0;
};

// Ends a pipeline of statements sent without waiting: their answers taken
// in, one round trip.  Gives how many failed (each told on stderr).
inline int endPipeline(PGconn* c) {
    int failed = 0;
    PQpipelineSync(c);
    for (;;) {
        PGresult* r = PQgetResult(c);
        if (!r) {
            // Between two statements' answers.
            if (PQstatus(c) != CONNECTION_OK) return failed + 1;
            continue;
        }
        const ExecStatusType s = PQresultStatus(r);
        if (s == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
            std::fprintf(stderr, "limit: %s", PQresultErrorMessage(r));
            ++failed;
        }
        PQclear(r);
    }
    PQexitPipelineMode(c);
    return failed;
}

class PgDb final : public Db {
public:
    explicit PgDb(const QString& conninfo) : c_(PQconnectdb(conninfo.toUtf8().constData())) {}
    ~PgDb() override { PQfinish(c_); }
    void begin(bool) override { exec("BEGIN"); }
    void commit() override { exec("COMMIT"); }
    void read(const std::string& sql, const Image& image) override {
        PGresult* r = PQexecParams(c_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 1);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) fail(r);
        const int img = image ? PQfnumber(r, "_img") : -1;
        for (int i = 0; i < PQntuples(r); ++i)
            for (int c = 0; c < PQnfields(r); ++c) {
                if (c == img) image(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)));
                else scratch_.assign(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)));
            }
        PQclear(r);
    }
    Rows take(const std::string& table) override {
        Rows out;
        PGresult* r = PQexecParams(c_, ("SELECT * FROM " + table).c_str(), 0, nullptr, nullptr, nullptr, nullptr, 1);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            PQclear(r);
            return out;
        }
        int id = 0;
        for (int c = 0; c < PQnfields(r); ++c) {
            out.cols.push_back(PQfname(r, c));
            if (out.cols.back() == "_id") id = c;
        }
        for (int i = 0; i < PQntuples(r); ++i) {
            Row row(size_t(PQnfields(r)));
            for (int c = 0; c < PQnfields(r); ++c) {
                if (PQgetisnull(r, i, c)) continue;
                row[size_t(c)].kind = Cell::Bytes;
                row[size_t(c)].b.assign(PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)));
            }
            int64_t key = 0;
            for (unsigned char ch : row[size_t(id)].b) key = key << 8 | ch;
            out.rows.emplace(key, std::move(row));
        }
        PQclear(r);
        return out;
    }
    void apply(const std::string& table, const std::vector<std::string>& cols, const Difference& d) override {
        if (!d.deletes.empty()) {
            std::string ids = "{";
            for (int64_t id : d.deletes) ids += (ids.size() > 1 ? "," : "") + std::to_string(id);
            ids += "}";
            const char* v[] = {ids.c_str()};
            PGresult* r = PQexecParams(c_, ("DELETE FROM " + table + " WHERE _id = ANY($1::bigint[])").c_str(), 1, nullptr, v,
                                       nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(r);
            PQclear(r);
        }
        int id = 0;
        std::string sets, names;
        int n = 0;
        for (size_t c = 0; c < cols.size(); ++c) {
            if (cols[c] == "_id") id = int(c);
            else sets += (sets.empty() ? "" : ",") + cols[c] + "=$" + std::to_string(++n);
            names += (c ? "," : "") + cols[c];
        }
        if (!d.rewrites.empty()) rewrite("UPDATE " + table + " SET " + sets + " WHERE _id=$" + std::to_string(n + 1), id, d);
        if (!d.adds.empty()) copy("COPY " + table + " (" + names + ") FROM STDIN (FORMAT binary)", d);
    }

    void exec(const std::string& sql) override {
        PGresult* r = PQexec(c_, sql.c_str());
        if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(r);
        PQclear(r);
    }

private:
    void fail(PGresult* r) {
        std::fprintf(stderr, "limit: %s", r ? PQresultErrorMessage(r) : PQerrorMessage(c_));
        ++failures;
    }
    // The rewrites sent one after another without waiting, one round trip.
    void rewrite(const std::string& sql, int id, const Difference& d) {
        std::string& name = prepared_[sql];
        const bool fresh = name.empty();
        if (fresh) name = "limit_put" + std::to_string(prepared_.size());
        PQenterPipelineMode(c_);
        if (fresh) PQsendPrepare(c_, name.c_str(), sql.c_str(), 0, nullptr);
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (const Row* r : d.rewrites) {
            values.clear();
            lengths.clear();
            auto bind = [&](const Cell& v) {
                values.push_back(v.kind == Cell::Null ? nullptr : v.b.data());
                lengths.push_back(int(v.b.size()));
            };
            // The columns in order, then the record id.
            for (size_t c = 0; c < r->size(); ++c)
                if (c != size_t(id)) bind((*r)[c]);
            bind((*r)[size_t(id)]);
            formats.assign(values.size(), 1);
            PQsendQueryPrepared(c_, name.c_str(), int(values.size()), values.data(), lengths.data(), formats.data(), 1);
        }
        failures += endPipeline(c_);
    }
    // The adds in the binary copy form: a header, each row its field count
    // and each field its length and bytes, a trailer.
    void copy(const std::string& sql, const Difference& d) {
        std::string data("PGCOPY\n\377\r\n\0", 11);
        auto be = [&](uint32_t v, int bytes) {
            for (int s = (bytes - 1) * 8; s >= 0; s -= 8) data += char((v >> s) & 0xFF);
        };
        be(0, 4);
        be(0, 4);
        for (const Row* r : d.adds) {
            be(uint32_t(r->size()), 2);
            for (const Cell& v : *r) {
                if (v.kind == Cell::Null) {
                    be(0xFFFFFFFFu, 4);
                    continue;
                }
                be(uint32_t(v.b.size()), 4);
                data += v.b;
            }
        }
        be(0xFFFF, 2);
        PGresult* r = PQexec(c_, sql.c_str());
        const bool in = PQresultStatus(r) == PGRES_COPY_IN;
        if (!in) fail(r);
        PQclear(r);
        if (!in) return;
        PQputCopyData(c_, data.data(), int(data.size()));
        PQputCopyEnd(c_, nullptr);
        while ((r = PQgetResult(c_))) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(r);
            PQclear(r);
        }
    }
    PGconn* c_;
    std::map<std::string, std::string> prepared_;
    std::string scratch_;
};

class Limit {
public:
    explicit Limit(const BenchStore& b) : b_(b) {}

    // A query the run reads, whole: `tail` after FROM the table (a WHERE,
    // an ORDER BY, a LIMIT); each row's image to `image` when given.
    void reads(st::Table& t, const std::string& tail = std::string(), Image image = {}) {
        reads(
            t, [tail] { return tail; }, std::move(image));
    }
    // The same with a tail made for each round (a record the round asks for).
    void reads(st::Table& t, std::function<std::string()> tail, Image image = {}) {
        const Where w = where(t);
        // The records as the layer keeps them: id, version, image, memos.
        const std::string& columns = st::sql::planFor(t.decl(), w.name).selectList;
        reads_.push_back({w.kind, "SELECT " + columns + " FROM " + w.table, std::move(tail), std::move(image)});
        readNames_.insert(w.name);
    }
    // A table the run writes.
    void writes(st::Table& t) {
        const Where w = where(t);
        writes_.push_back({w.kind, w.table, {}, {}, {}, {}});
        writeNames_.insert(w.name);
    }

    // Empties a table, outside what is timed (a round's set-up).
    void empty(st::Table& t) {
        const Where w = where(t);
        db(w.kind).exec("DELETE FROM " + w.table);
    }

    // Before ours: the written tables' rows.
    void before() {
        for (Written& w : writes_) w.before = db(w.kind).take(w.table);
    }
    // After ours: the difference it made, and the tables put back as they
    // were before it.
    void after() {
        for (Written& w : writes_) {
            w.after = db(w.kind).take(w.table);
            w.ahead = Difference{};
            w.back = Difference{};
            std::vector<std::pair<int64_t, const Row*>> added, gone;
            for (const auto& [id, row] : w.after.rows) {
                auto it = w.before.rows.find(id);
                if (it == w.before.rows.end()) {
                    added.emplace_back(id, &row);
                } else if (!(it->second == row)) {
                    w.ahead.rewrites.push_back(&row);
                    w.back.rewrites.push_back(&it->second);
                }
            }
            for (const auto& [id, row] : w.before.rows)
                if (!w.after.rows.count(id)) gone.emplace_back(id, &row);
            // A record deleted and the same one added again (on a store
            // that numbers it anew) is no difference: it stays as ours
            // left it.
            const std::vector<std::string>& cols = columns(w);
            std::map<std::string, std::vector<size_t>> byContent;
            for (size_t i = 0; i < gone.size(); ++i) byContent[content(cols, *gone[i].second)].push_back(i);
            std::vector<bool> stays(gone.size(), false);
            for (const auto& [id, row] : added) {
                auto it = byContent.find(content(cols, *row));
                if (it != byContent.end() && !it->second.empty()) {
                    stays[it->second.back()] = true;
                    it->second.pop_back();
                    continue;
                }
                w.ahead.adds.push_back(row);
                w.back.deletes.push_back(id);
            }
            for (size_t i = 0; i < gone.size(); ++i)
                if (!stays[i]) {
                    w.ahead.deletes.push_back(gone[i].first);
                    w.back.adds.push_back(gone[i].second);
                }
        }
        putBack();
    }
    // The tables as they were before ours again (for a run that finds
    // nothing to do once it has run).
    void putBack() { make(&Written::back); }

    // The limit, timed: in one transaction the reads, then the difference.
    double run() {
        const double t0 = benchNow();
        std::set<Db*> opened;
        auto open = [&](st::StoreKind k, bool writes) {
            Db& d = db(k);
            if (opened.insert(&d).second) d.begin(writes);
        };
        for (const Written& w : writes_)
            if (!w.ahead.empty()) open(w.kind, true);
        for (const Read& r : reads_) {
            open(r.kind, false);
            const std::string tail = r.tail();
            db(r.kind).read(tail.empty() ? r.sql : r.sql + " " + tail, r.image);
        }
        for (const Written& w : writes_)
            if (!w.ahead.empty()) db(w.kind).apply(w.table, columns(w), w.ahead);
        for (Db* d : opened) d->commit();
        return benchNow() - t0;
    }

    int failures() const {
        int n = 0;
        for (const auto& d : dbs_)
            if (d) n += d->failures;
        return n;
    }
    // The rows the last difference adds, rewrites and deletes.
    std::string difference() const {
        size_t a = 0, r = 0, d = 0;
        for (const Written& w : writes_) {
            a += w.ahead.adds.size();
            r += w.ahead.rewrites.size();
            d += w.ahead.deletes.size();
        }
        return std::to_string(a) + " added, " + std::to_string(r) + " rewritten, " + std::to_string(d) + " deleted";
    }

    // Tells (on stderr) the tables ours read or wrote that the limit leaves out.
    void check(const std::vector<st::SentStatement>& log) const {
        std::set<std::string> told;
        for (const st::SentStatement& s : log) {
            if (s.meta) continue;
            const bool read = s.sql.rfind("SELECT", 0) == 0;
            const bool write = s.sql.rfind("INSERT", 0) == 0 || s.sql.rfind("UPDATE", 0) == 0 || s.sql.rfind("DELETE", 0) == 0 ||
                               s.sql.rfind("COPY", 0) == 0;
            if (!read && !write) continue;
            for (const char* word : {"FROM \"", "INTO \"", "UPDATE \"", "COPY \""}) {
                const size_t at = s.sql.find(word);
                if (at == std::string::npos) continue;
                const size_t from = at + std::strlen(word), to = s.sql.find('"', from);
                const std::string name = s.sql.substr(from, to - from);
                if (name.empty() || name[0] == '_') continue;
                const bool covered = read ? readNames_.count(name) || writeNames_.count(name) : writeNames_.count(name);
                if (!covered && told.insert(name).second)
                    std::fprintf(stderr, "limit: ours %s %s, which the limit leaves out\n", read ? "reads" : "writes",
                                 name.c_str());
            }
        }
    }

private:
    struct Where {
        st::StoreKind kind;
        std::string name, table;
    };
    struct Read {
        st::StoreKind kind;
        std::string sql;
        std::function<std::string()> tail;
        Image image;
    };
    struct Written {
        st::StoreKind kind;
        std::string table;
        Rows before, after;
        Difference ahead, back;  // before into after, and after into before
    };
    Where where(st::Table& t) const {
        const st::FileLocation loc = t.isOpen() ? t.state().loc : b_.store->locate(t.name());
        return {loc.kind, loc.table, st::quoteIdent(loc.table)};
    }
    // A row's values but its record id, as one string.
    static std::string content(const std::vector<std::string>& cols, const Row& r) {
        std::string out;
        for (size_t c = 0; c < r.size(); ++c) {
            if (c < cols.size() && cols[c] == "_id") continue;
            const Cell& v = r[c];
            out += char(v.kind);
            out.append(reinterpret_cast<const char*>(&v.i), sizeof v.i);
            out.append(reinterpret_cast<const char*>(&v.r), sizeof v.r);
            const uint32_t n = uint32_t(v.b.size());
            out.append(reinterpret_cast<const char*>(&n), sizeof n);
            out += v.b;
        }
        return out;
    }
    static const std::vector<std::string>& columns(const Written& w) {
        return w.after.cols.empty() ? w.before.cols : w.after.cols;
    }
    Db& db(st::StoreKind k) {
        std::unique_ptr<Db>& d = dbs_[int(k)];
        if (!d) {
            if (k == st::StoreKind::Work) d = std::make_unique<LiteDb>(b_.cfg.workDir + QStringLiteral("/darbo.db"));
            else if (b_.pg()) d = std::make_unique<PgDb>(b_.cfg.conninfo);
            else d = std::make_unique<LiteDb>(b_.dir.filePath(QStringLiteral("dat/duomenys.db")));
        }
        return *d;
    }
    // Makes one of the differences, untimed, in one transaction a store.
    void make(Difference Written::*which) {
        std::set<Db*> opened;
        for (const Written& w : writes_) {
            if ((w.*which).empty()) continue;
            Db& d = db(w.kind);
            if (opened.insert(&d).second) d.begin(true);
            d.apply(w.table, columns(w), w.*which);
        }
        for (Db* d : opened) d->commit();
    }

    const BenchStore& b_;
    std::vector<Read> reads_;
    std::vector<Written> writes_;
    std::set<std::string> readNames_, writeNames_;
    std::unique_ptr<Db> dbs_[2];
};

// What a round does besides ours and the limit: `prepare` before the
// written tables are taken (the round's set-up, which is not part of the
// difference) and `then` after the limit, both outside what is timed;
// `alsoLimit`, work a hand-written program does besides the database's
// (reading a file the run reads, making its rows of what it read), timed
// with the limit, after its database work.
struct Steps {
    std::function<void()> prepare, then, alsoLimit;
};

// Rounds of ours beside the limit, alternating: `ours` returns its own
// seconds.  The first round's statements are checked against what the
// limit covers.
template <typename Ours>
Pairing beside(std::string name, int reps, Limit& l, Ours ours, const Steps& steps = {}) {
    Pairing p;
    p.name = std::move(name);
    for (int r = 0; r < reps; ++r) {
        if (steps.prepare) steps.prepare();
        Recording rec;
        if (r > 0) rec.stop();
        l.before();
        p.mine.push_back(ours());
        rec.stop();
        p.trips = rec.trips();
        l.after();
        if (r == 0) l.check(rec.log);
        const double reads = l.run();
        const double t0 = benchNow();
        if (steps.alsoLimit) steps.alsoLimit();
        p.raw.push_back(reads + benchNow() - t0);
        if (steps.then) steps.then();
    }
    p.failures = l.failures();
    return p;
}

}  // namespace limit
