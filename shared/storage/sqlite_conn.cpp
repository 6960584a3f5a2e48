// The embedded store: one SQLite database, WAL, a busy time-out on every
// wait.  SQLite has no row locks and a write transaction blocks every other
// writer, so record holds are committed lock rows (owner, time), checked by
// holds and writes; a row whose owner process is gone is stale.
//
// The lock rows, the open files and the live sessions are kept in a second
// database file beside the first: a long write transaction of one program
// then never keeps another from opening a table or holding a record, and a
// hold does not come and go with the data transaction it was taken in.
#include "storage/conn_impl.h"

#include <QDateTime>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <unordered_map>

namespace st::impl {
namespace {

// The engine reports a full disk as such, or as an I/O error whose system
// error is "no space left" (the shared-memory and log files that a first
// open creates).
bool spaceRanOut(sqlite3* db, int rc) {
    const int primary = rc & 0xFF;
    if (primary == SQLITE_FULL) return true;
    if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN) return false;
    const int sys = sqlite3_system_errno(db);
    return sys == ENOSPC || sys == EDQUOT;
}

QString dataFolder(sqlite3* db) {
    const char* file = sqlite3_db_filename(db, "main");
    return file && *file ? QFileInfo(QString::fromUtf8(file)).absolutePath() : QString();
}

class SqliteConnection final : public Connection {
public:
    SqliteConnection(sqlite3* db, sqlite3* bk, int busyMs) : main_{db, {}}, bk_{bk, {}}, busyMs_(busyMs) {
        main_.waitMs = bk_.waitMs = busyMs;
    }
    ~SqliteConnection() override {
        closeStream();
        ErrorState e;
        if (inTx_) rollback();
        releaseAll();
        // A session never written wrote nothing of its own.
        if (!sessionOwed_) {
            execMeta(std::string("DELETE FROM ") + kOpensTable + " WHERE owner=?", {SqlVal::of(owner_.toUtf8())}, nullptr, e);
            execMeta(std::string("DELETE FROM ") + kSessionsTable + " WHERE owner=?", {SqlVal::of(owner_.toUtf8())}, nullptr, e);
        }
        for (Db* d : {&main_, &bk_}) {
            for (auto& [k, st] : d->stmts) sqlite3_finalize(st);
            sqlite3_close_v2(d->db);
        }
    }

    using Connection::exec;
    Backend backend() const override { return Backend::SQLite; }

    bool setup(ErrorState& err) {
        for (Db* d : {&main_, &bk_}) {
            sqlite3_busy_handler(d->db, &busyWait, d);
            if (!run(*d, "PRAGMA journal_mode=WAL", {}, nullptr, err)) return false;
            // The last connection to close folds the log back into the
            // database and leaves it empty, but in place: deleted, it would
            // be made anew by every start, each new file flushed with its
            // folder to the disk before the first write (a wait of
            // milliseconds on a busy disk), and the folder so changed would
            // be listed again by every open of that start.  The size limit,
            // far above what a log grows to between its checkpoints, is what
            // has the close empty it; while the program runs it changes
            // nothing.
            int keep = 1;
            sqlite3_file_control(d->db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
            run(*d, "PRAGMA journal_size_limit=67108864", {}, nullptr, err);
            run(*d, "PRAGMA synchronous=NORMAL", {}, nullptr, err);
        }
        // The data's pages: a walk over a large table reads its index and
        // rows out of key order, so more of them are kept than the engine's
        // default 2 MB (the memory is taken only as pages are read).
        run(main_, "PRAGMA cache_size=-16384", {}, nullptr, err);
        // A walk reads its rows out of the mapped file instead of copying
        // every page in through a system call: a report over the cards, whose
        // records fill several pages each, spent most of its time there.
        // (The data folder is local: the write-ahead log needs that anyway.)
        run(main_, "PRAGMA mmap_size=1073741824", {}, nullptr, err);
        // st_no_holds is taken once a statement (its arguments are the
        // statement's constants): a write of many rows asks each row only
        // while the table has holds of another owner at all.
        if (sqlite3_create_function_v2(main_.db, "st_not_held", 3, SQLITE_UTF8, this, &notHeldFn, nullptr, nullptr, nullptr) !=
                SQLITE_OK ||
            sqlite3_create_function_v2(main_.db, "st_no_holds", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, this, &noHoldsFn, nullptr,
                                       nullptr, nullptr) != SQLITE_OK) {
            mapError(main_, SQLITE_ERROR, err);
            return false;
        }
        std::string t = kTablesTable, s = kSessionsTable, h = kHoldsTable, o = kOpensTable;
        if (!exec("CREATE TABLE IF NOT EXISTS " + t +
                      " (name TEXT PRIMARY KEY, label TEXT, layout TEXT, keys TEXT, owner TEXT, created INTEGER)",
                  err) ||
            !execMeta("CREATE TABLE IF NOT EXISTS " + s +
                          " (owner TEXT PRIMARY KEY, host TEXT, pid INTEGER, pstart INTEGER, since INTEGER)",
                      {}, nullptr, err) ||
            !execMeta(
                "CREATE TABLE IF NOT EXISTS " + h + " (tbl TEXT, id INTEGER, owner TEXT, since INTEGER, PRIMARY KEY(tbl, id))",
                {}, nullptr, err) ||
            !execMeta("CREATE TABLE IF NOT EXISTS " + o + " (tbl TEXT, owner TEXT, seq INTEGER, mode INTEGER)", {}, nullptr,
                      err) ||
            // Written inside the data's transactions: on the data's connection.
            !exec(std::string("CREATE TABLE IF NOT EXISTS ") + kGoneTable +
                      " (tbl TEXT, fld TEXT, val INTEGER, PRIMARY KEY (tbl, fld, val))",
                  err))
            return false;
        owner_ = newOwnerToken();
        // With no room on the disk the program still reads: the session's
        // row is written before the connection's first write, which needs
        // it (a hold or an open of a session not written is anyone's).
        if (writeSession(err)) return true;
        if (!diskFull(err)) return false;
        err.clear();
        sessionOwed_ = true;
        return true;
    }

    bool exec(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) override {
        return run(main_, sql, params, rows, err);
    }
    bool execMeta(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) override {
        return run(bk_, sql, params, rows, err);
    }

    int64_t changes() const override { return changes_; }

    bool openStream(const std::string& sql, const Params& params, std::function<void()> ended, ErrorState& err) override {
        park();
        StatementLock lock(main_.db);
        bool cached = false;
        sqlite3_stmt* st = prepare(main_, sql, err, cached);
        if (!st) return false;
        sent(sql, params, false);
        bind(st, params, true);
        stream_.st = st;
        stream_.cached = cached;
        stream_.ended = std::move(ended);
        return true;
    }

    int streamRow(StreamRow& row, ErrorState& err) override {
        if (!stream_.st) return 0;
        int rc;
        {
            StatementLock lock(main_.db);
            sqlite3_stmt* st = stream_.st;
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                row.id = sqlite3_column_int64(st, 0);
                row.ver = sqlite3_column_int64(st, 1);
                auto [img, len] = bytesOf(sqlite3_column_value(st, 2));
                row.whole = size_t(len) == row.size;
                if (row.whole) std::memcpy(row.img, img, row.size);
                for (size_t m = 0; m < row.memos->size(); ++m) takeBytes(sqlite3_column_value(st, 3 + int(m)), (*row.memos)[m]);
                return 1;
            }
            if (rc != SQLITE_DONE) mapError(main_, rc, err);
        }
        stream_.ended = nullptr;
        endStream();
        return rc == SQLITE_DONE ? 0 : -1;
    }

    void closeStream() override {
        stream_.ended = nullptr;
        endStream();
    }

    // Each image goes from the engine's value straight into its place.
    bool execRecords(const std::string& sql, const Params& params, Records& into, ErrorState& err) override {
        return step(main_, sql, params, err, [&](sqlite3_stmt* st) {
            auto [img, len] = bytesOf(sqlite3_column_value(st, 2));
            const size_t r = into.add(sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1), img, size_t(len));
            for (size_t m = 0; m < into.memoCount(); ++m) {
                takeBytes(sqlite3_column_value(st, 3 + int(m)), into.memo(r, m));
            }
        });
    }

    // The row id comes from the engine, not from a RETURNING row; a failed
    // statement leaves the transaction usable.
    bool insert(const std::string& sql, const Params& params, int64_t& id, ErrorState& err) override {
        if (!run(main_, sql, params, nullptr, err)) return false;
        id = sqlite3_last_insert_rowid(main_.db);
        return true;
    }

    // The first write into a log that a close emptied starts it anew, and
    // waits for the disk to hold the log's new header and its folder before
    // it goes on: the database's header page written back as it is starts
    // it instead.  A store that may not be written, or another program
    // writing at that moment, leaves it to the first write of data.
    void startEmptiedLog() override {
        const char* wal = sqlite3_filename_wal(sqlite3_db_filename(main_.db, "main"));
        const QFileInfo log(QString::fromUtf8(wal ? wal : ""));
        if (!wal || !log.exists() || log.size() != 0 || sqlite3_db_readonly(main_.db, "main") != 0) return;
        // The value is read and written back under one write lock, so a
        // program that sets it meanwhile does not see its value undone.
        sqlite3_busy_handler(main_.db, nullptr, nullptr);
        if (sqlite3_exec(main_.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            int version = -1;
            if (sqlite3_prepare_v2(main_.db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                version = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
            const bool kept = version >= 0 && sqlite3_exec(main_.db, ("PRAGMA user_version=" + std::to_string(version)).c_str(),
                                                           nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_exec(main_.db, kept ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_busy_handler(main_.db, &busyWait, &main_);
    }

private:
    bool writeSession(ErrorState& err) {
        const int64_t pid = int64_t(::getpid());
        return execMeta(std::string("INSERT INTO ") + kSessionsTable + " VALUES (?,?,?,?,?)",
                        {SqlVal::of(owner_.toUtf8()), SqlVal::of(hostName().toUtf8()), SqlVal::of(pid),
                         SqlVal::of(processStartTicks(pid)), SqlVal::of(QDateTime::currentSecsSinceEpoch())},
                        nullptr, err);
    }
    // Whether a statement writes (or starts a transaction that does).
    static bool writes(const std::string& sql) {
        for (const char* w : {"INSERT", "UPDATE", "DELETE", "REPLACE", "CREATE", "DROP", "ALTER", "BEGIN IMMEDIATE"})
            if (sql.rfind(w, 0) == 0) return true;
        return false;
    }
    // The session's row, owed since the connection was made on a full disk,
    // goes before the first write; while it cannot be written, neither can
    // anything else.
    bool payOwed(const std::string& sql, ErrorState& err) {
        if (!sessionOwed_.load() || !writes(sql)) return true;
        StatementLock lock(bk_.db);
        // The row's own statement, or paid by another thread meanwhile.
        if (paying_ || !sessionOwed_.load()) return true;
        paying_ = true;
        const bool ok = writeSession(err);
        paying_ = false;
        if (ok) sessionOwed_ = false;
        return ok;
    }

    struct Db {
        sqlite3* db;
        std::unordered_map<std::string, sqlite3_stmt*> stmts;
        int waitMs = 0;  // how long a statement waits for a lock
        std::chrono::steady_clock::time_point waitingSince;
    };

    // The busy wait: looks again every few milliseconds, so that a writer
    // that commits in slices (a streamed write) lets the waiting ones in
    // between its slices; SQLite's own wait sleeps up to 100 ms at a time
    // and would keep missing those gaps.
    static int busyWait(void* arg, int count) {
        Db* d = static_cast<Db*>(arg);
        auto now = std::chrono::steady_clock::now();
        if (count == 0) d->waitingSince = now;
        if (now - d->waitingSince >= std::chrono::milliseconds(d->waitMs)) return 0;
        sqlite3_sleep(count < 10 ? 1 : 2);
        return 1;
    }

    // The connection's mutex, held for one whole statement: the engine's
    // calls within it then take it again without a wait, and the values of
    // a row are read straight from the statement while no other thread can
    // step it.
    class StatementLock {
    public:
        explicit StatementLock(sqlite3* db) : m_(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(m_); }
        ~StatementLock() { sqlite3_mutex_leave(m_); }
        StatementLock(const StatementLock&) = delete;
        StatementLock& operator=(const StatementLock&) = delete;

    private:
        sqlite3_mutex* m_;
    };

    // One statement: prepared (or taken from the cache), bound, stepped
    // with onRow called on each row, then reset for its next use.
    template <typename OnRow>
    bool step(Db& d, const std::string& sql, const Params& params, ErrorState& err, OnRow&& onRow) {
        if (!payOwed(sql, err)) return false;
        if (&d == &main_) park();
        StatementLock lock(d.db);
        bool cached = false;
        sqlite3_stmt* st = prepare(d, sql, err, cached);
        if (!st) return false;
        sent(sql, params, &d == &bk_);
        bind(st, params);
        int rc;
        bool ok = true;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) onRow(st);
        if (rc != SQLITE_DONE) {
            mapError(d, rc, err);
            ok = false;
        }
        changes_ = sqlite3_changes64(d.db);
        if (cached) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        } else {
            sqlite3_finalize(st);
        }
        return ok;
    }

    // The values are bound where they are, unless `copy`: a stream's
    // statement outlives the caller's values.
    static void bind(sqlite3_stmt* st, const Params& params, bool copy = false) {
        for (size_t i = 0; i < params.size(); ++i) {
            const SqlVal& v = params[i];
            int idx = int(i) + 1;
            switch (v.kind) {
                case SqlVal::Null: sqlite3_bind_null(st, idx); break;
                case SqlVal::Int: sqlite3_bind_int64(st, idx, v.i); break;
                case SqlVal::Bytes:
                    sqlite3_bind_blob(st, idx, v.b.isEmpty() ? "" : v.b.constData(), int(v.b.size()),
                                      copy ? SQLITE_TRANSIENT : SQLITE_STATIC);
                    break;
            }
        }
    }

    // The open stream, if any: its statement is between two of its rows.
    struct Stream {
        sqlite3_stmt* st = nullptr;
        bool cached = false;
        std::function<void()> ended;
    } stream_;

    void endStream() {
        if (!stream_.st) return;
        StatementLock lock(main_.db);
        if (stream_.cached) {
            sqlite3_reset(stream_.st);
            sqlite3_clear_bindings(stream_.st);
        } else {
            sqlite3_finalize(stream_.st);
        }
        stream_.st = nullptr;
    }

    // Another statement comes: the stream ends and its reader is told.
    void park() {
        if (!stream_.st) return;
        auto ended = std::move(stream_.ended);
        stream_.ended = nullptr;
        endStream();
        if (ended) ended();
    }

    // A byte value as the engine holds it (the statement lock makes it
    // safe to read).
    static std::pair<const void*, int> bytesOf(sqlite3_value* v) {
        const void* p = sqlite3_value_blob(v);
        return {p, sqlite3_value_bytes(v)};
    }

    // A byte value (a memo) into b, its storage kept; NULL as a null array.
    static void takeBytes(sqlite3_value* v, QByteArray& b) {
        if (sqlite3_value_type(v) == SQLITE_NULL) {
            if (!b.isNull()) b = QByteArray();
            return;
        }
        auto [p, n] = bytesOf(v);
        b.resize(n);  // the same storage when it is not shared and large enough
        if (n) std::memcpy(b.data(), p, size_t(n));
    }

    bool run(Db& d, const std::string& sql, const Params& params, Rows* rows, ErrorState& err) {
        // The cells of the rows given are written over in place, so a
        // result read into the same rows again allocates nothing.
        size_t used = 0;
        if (rows) rows->clear();
        bool ok = step(d, sql, params, err, [&](sqlite3_stmt* st) {
            if (!rows) return;
            const int n = sqlite3_column_count(st);
            rows->columns = n;
            if (rows->cells.size() < used + size_t(n)) rows->cells.resize(used + size_t(n));
            for (int c = 0; c < n; ++c) {
                SqlVal& v = rows->cells[used++];
                // One call into the engine per value.
                sqlite3_value* cv = sqlite3_column_value(st, c);
                switch (sqlite3_value_type(cv)) {
                    case SQLITE_INTEGER:
                        v.kind = SqlVal::Int;
                        v.i = sqlite3_value_int64(cv);
                        break;
                    case SQLITE_NULL:
                        v.kind = SqlVal::Null;
                        v.i = 0;
                        break;
                    case SQLITE_FLOAT:
                        v.kind = SqlVal::Int;
                        v.i = int64_t(sqlite3_value_double(cv));
                        break;
                    default: {
                        auto [p, len] = bytesOf(cv);
                        v.kind = SqlVal::Bytes;
                        v.i = 0;
                        v.b.resize(len);  // the same storage when it is not shared and large enough
                        if (len) std::memcpy(v.b.data(), p, size_t(len));
                    }
                }
                if (v.kind != SqlVal::Bytes && !v.b.isNull()) v.b = QByteArray();
            }
        });
        if (rows) rows->rows = rows->columns ? used / size_t(rows->columns) : 0;
        return ok;
    }

public:
    bool begin(int timeoutSec, ErrorState& err) override {
        if (inTx_) {
            setError(err, E_TRANSACTION, QStringLiteral("a transaction is already active"));
            return false;
        }
        main_.waitMs = std::max(0, timeoutSec) * 1000;
        bool ok = exec("BEGIN IMMEDIATE", err);
        main_.waitMs = busyMs_;
        if (ok) inTx_ = true;
        return ok;
    }

    bool commit(ErrorState& err) override {
        if (!inTx_) {
            setError(err, E_TRANSACTION, QStringLiteral("no transaction is active"));
            return false;
        }
        if (!exec("COMMIT", err)) {
            rollback();
            return false;
        }
        inTx_ = false;
        return true;
    }

    void rollback() override {
        if (!inTx_) return;
        ErrorState e;
        exec("ROLLBACK", e);
        inTx_ = false;
    }

    // The statements of a group test the holds as one statement of them all
    // would: the hold rows are read once for the group.
    bool batch(std::vector<Batched>& items, ErrorState& err) override {
        grouped_ = true;
        const bool ok = Connection::batch(items, err);
        grouped_ = false;
        groupHeld_.clear();
        return ok;
    }

    // A failed statement leaves a SQLite transaction open and usable.
    bool execGuarded(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) override {
        return exec(sql, params, rows, err);
    }

    bool holdAs(const QString& owner, const QString& table, int64_t id, int waitSec, ErrorState& err) override {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(0, waitSec));
        const std::string h = kHoldsTable;
        const QByteArray me = owner.toUtf8();
        // Most holds last a few milliseconds (a counter, a blank taken): the
        // wait looks again soon at first, then every 50 ms.
        int pause = 1;
        for (;;) {
            ErrorState e;
            Rows r;
            bool ok = execMeta("BEGIN IMMEDIATE", {}, nullptr, e);
            bool got = false;
            if (ok)
                ok = execMeta("SELECT owner FROM " + h + " WHERE tbl=? AND id=?", {SqlVal::of(table.toUtf8()), SqlVal::of(id)},
                              &r, e);
            if (ok) {
                if (r.count() == 0) {
                    ok = execMeta("INSERT INTO " + h + " VALUES (?,?,?,?)",
                                  {SqlVal::of(table.toUtf8()), SqlVal::of(id), SqlVal::of(me),
                                   SqlVal::of(QDateTime::currentSecsSinceEpoch())},
                                  nullptr, e);
                    got = ok;
                } else if (r.at(0, 0).b == me) {
                    got = true;
                } else if (!ownerAlive(QString::fromUtf8(r.at(0, 0).b))) {
                    ok = execMeta("UPDATE " + h + " SET owner=?, since=? WHERE tbl=? AND id=?",
                                  {SqlVal::of(me), SqlVal::of(QDateTime::currentSecsSinceEpoch()), SqlVal::of(table.toUtf8()),
                                   SqlVal::of(id)},
                                  nullptr, e);
                    got = ok;
                }
            }
            if (ok) ok = execMeta("COMMIT", {}, nullptr, e);
            if (!ok) {
                ErrorState e2;
                execMeta("ROLLBACK", {}, nullptr, e2);
                got = false;
            }
            if (got && ok) return true;
            if (!ok && e.code != E_LOCKED) {
                err = e;
                return false;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                setError(err, E_HELD);
                return false;
            }
            QThread::msleep(ulong(pause));
            pause = std::min(50, pause * 2);
        }
    }

    void releaseAs(const QString& owner, const QString& table, int64_t id) override {
        ErrorState e;
        execMeta(std::string("DELETE FROM ") + kHoldsTable + " WHERE tbl=? AND id=? AND owner=?",
                 {SqlVal::of(table.toUtf8()), SqlVal::of(id), SqlVal::of(owner.toUtf8())}, nullptr, e);
    }

    void releaseAllAs(const QString& owner, const std::set<std::pair<QString, int64_t>>&) override {
        ErrorState e;
        execMeta(std::string("DELETE FROM ") + kHoldsTable + " WHERE owner=?", {SqlVal::of(owner.toUtf8())}, nullptr, e);
    }

    bool heldByOtherThan(const QString& owner, const QString& table, int64_t id, ErrorState& err) override {
        Rows r;
        if (!execMeta(std::string("SELECT owner FROM ") + kHoldsTable + " WHERE tbl=? AND id=? AND owner<>?",
                      {SqlVal::of(table.toUtf8()), SqlVal::of(id), SqlVal::of(owner.toUtf8())}, &r, err))
            return false;
        if (r.count() == 0) return false;
        return ownerAlive(QString::fromUtf8(r.at(0, 0).b));
    }

    // The hold rows live in the other database file: the write calls back
    // into this connection to test them while its statement runs.
    std::string notHeldByOtherThan(const QString& owner, const QString& table, int64_t id, Params& ps) override {
        ps.push_back(SqlVal::of(table.toUtf8()));
        ps.push_back(SqlVal::of(id));
        ps.push_back(SqlVal::of(owner.toUtf8()));
        return " AND st_not_held(?, ?, ?)";
    }

    // Row by row as the statement meets them, once the table is found to
    // have another owner's holds.
    std::string rowsNotHeldByOtherThan(const QString& owner, const QString& table, Params& ps) override {
        for (int i = 0; i < 2; ++i) {
            ps.push_back(SqlVal::of(table.toUtf8()));
            ps.push_back(SqlVal::of(owner.toUtf8()));
        }
        return "st_no_holds(?, ?) OR st_not_held(?, _id, ?)";
    }

    bool ownerAlive(const QString& owner) override {
        if (ownOwner(owner)) return true;
        Rows r;
        ErrorState e;
        if (!execMeta(std::string("SELECT host, pid, pstart FROM ") + kSessionsTable + " WHERE owner=?",
                      {SqlVal::of(stationOf(owner).toUtf8())}, &r, e))
            return true;  // cannot tell: treat the owner as alive
        if (r.count() == 0) return false;
        // A data folder on a network file system is refused, so a session
        // of another computer is left from before (the folder was moved, or
        // the computer renamed): nobody is there.
        if (QString::fromUtf8(r.at(0, 0).b) != hostName()) return false;
        return localProcessAlive(r.at(0, 1).i, r.at(0, 2).i);
    }

    const char* intType() const override { return "INTEGER"; }
    const char* bytesType() const override { return "BLOB"; }
    const char* idColumn() const override { return "_id INTEGER PRIMARY KEY"; }
    std::string emptyBytes() const override { return "x''"; }

    bool tableExists(const std::string& name, ErrorState& err) override {
        Rows r;
        if (!exec(tableExistsSql(), {SqlVal::of(QByteArray::fromStdString(name))}, &r, err)) return false;
        return r.count() > 0;
    }
    std::string tableExistsSql() const override {
        return "SELECT 1 FROM pragma_table_list(CAST(? AS TEXT)) WHERE type='table' AND schema='main'";
    }

private:
    static void noHoldsFn(sqlite3_context* cx, int, sqlite3_value** v) {
        auto* self = static_cast<SqliteConnection*>(sqlite3_user_data(cx));
        const char* p = static_cast<const char*>(sqlite3_value_blob(v[0]));
        const char* o = static_cast<const char*>(sqlite3_value_blob(v[1]));
        Rows r;
        ErrorState e;
        const bool read = self->execMeta(
            std::string("SELECT owner FROM ") + kHoldsTable + " WHERE tbl=? AND owner<>?",
            {SqlVal::of(QByteArray(p, sqlite3_value_bytes(v[0]))), SqlVal::of(QByteArray(o, sqlite3_value_bytes(v[1])))}, &r, e);
        bool none = read;
        for (size_t i = 0; none && i < r.count(); ++i)
            if (self->ownerAlive(QString::fromUtf8(r.at(i, 0).b))) none = false;
        sqlite3_result_int(cx, none ? 1 : 0);
    }
    // The holds of a table by owners other than one, as a statement reads
    // them once: a write of many records asks about each, and the hold
    // rows are read for the first of them only.  Whether an owner is alive
    // is asked once too.
    struct HeldByOthers {
        QByteArray table, owner;
        bool failed = false;
        std::unordered_map<int64_t, QString> by;  // record -> its holder
        std::unordered_map<QString, bool> alive;
    };
    static void notHeldFn(sqlite3_context* cx, int, sqlite3_value** v) {
        auto* self = static_cast<SqliteConnection*>(sqlite3_user_data(cx));
        const QByteArray table(static_cast<const char*>(sqlite3_value_blob(v[0])), sqlite3_value_bytes(v[0]));
        const QByteArray owner(static_cast<const char*>(sqlite3_value_blob(v[2])), sqlite3_value_bytes(v[2]));
        // Kept by the engine with the statement's constant first value for
        // as long as the statement runs (or not at all: then read again),
        // and by the connection for the statements of a group.
        HeldByOthers* h = nullptr;
        if (self->grouped_) {
            for (const auto& g : self->groupHeld_)
                if (g->table == table && g->owner == owner) h = g.get();
        } else {
            h = static_cast<HeldByOthers*>(sqlite3_get_auxdata(cx, 0));
        }
        std::unique_ptr<HeldByOthers> made;
        if (!h || h->table != table || h->owner != owner) {
            made = std::make_unique<HeldByOthers>();
            made->table = table;
            made->owner = owner;
            Rows r;
            ErrorState e;
            if (self->execMeta(std::string("SELECT id, owner FROM ") + kHoldsTable + " WHERE tbl=? AND owner<>?",
                               {SqlVal::of(table), SqlVal::of(owner)}, &r, e)) {
                for (size_t i = 0; i < r.count(); ++i) made->by.emplace(r.at(i, 0).i, QString::fromUtf8(r.at(i, 1).b));
            } else {
                made->failed = true;
            }
            h = made.get();
        }
        bool held = h->failed;
        if (auto it = h->by.find(sqlite3_value_int64(v[1])); !held && it != h->by.end()) {
            auto [a, fresh] = h->alive.try_emplace(it->second, true);
            if (fresh) a->second = self->ownerAlive(it->second);
            held = a->second;
        }
        // A hold table that cannot be read lets nothing through.
        sqlite3_result_int(cx, !held);
        if (made && self->grouped_) self->groupHeld_.push_back(std::move(made));
        if (made) sqlite3_set_auxdata(cx, 0, made.release(), [](void* p) { delete static_cast<HeldByOthers*>(p); });
    }
    bool grouped_ = false;  // in a group of statements sent together
    std::vector<std::unique_ptr<HeldByOthers>> groupHeld_;

    sqlite3_stmt* prepare(Db& d, const std::string& sql, ErrorState& err, bool& cached) {
        auto it = d.stmts.find(sql);
        cached = it != d.stmts.end();
        if (cached) return it->second;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v3(d.db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        if (rc != SQLITE_OK) {
            mapError(d, rc, err);
            return nullptr;
        }
        // DDL and one-off statements are not worth keeping.
        cached = d.stmts.size() < 2000 && sql.rfind("CREATE", 0) != 0 && sql.rfind("DROP", 0) != 0 && sql.rfind("ALTER", 0) != 0;
        if (cached) d.stmts.emplace(sql, st);
        return st;
    }

    void mapError(Db& d, int rc, ErrorState& err) {
        int ext = sqlite3_extended_errcode(d.db);
        QString msg = QString::fromUtf8(sqlite3_errmsg(d.db));
        if (spaceRanOut(d.db, rc)) {
            setDiskFull(err, ext, dataFolder(d.db), msg);
        } else if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY) {
            setError(err, E_DUPLICATE, msg);
        } else if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) {
            setError(err, E_LOCKED, msg);
        } else {
            setEngineError(err, ext, msg);
        }
    }

    Db main_, bk_;
    int busyMs_;
    int64_t changes_ = 0;
    std::atomic<bool> sessionOwed_{false};
    bool paying_ = false;  // under bk_'s lock
};

}  // namespace

namespace {
sqlite3* openFile(const QString& file, ErrorState& err) {
    sqlite3* db = nullptr;
    QByteArray path = file.toUtf8();
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open database");
        const bool full = db && spaceRanOut(db, rc);
        if (db) sqlite3_close_v2(db);
        if (full) setDiskFull(err, rc, QFileInfo(file).absolutePath(), msg);
        else setError(err, rc == SQLITE_CANTOPEN ? E_PATH : E_ACCESS, msg);
        return nullptr;
    }
    return db;
}
}  // namespace

std::unique_ptr<Connection> connectSqlite(const ConnectOptions& opt, ErrorState& err) {
    sqlite3* db = openFile(opt.sqliteFile, err);
    if (!db) return nullptr;
    sqlite3* bk = openFile(opt.sqliteFile + QStringLiteral("-locks"), err);
    if (!bk) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    auto c = std::make_unique<SqliteConnection>(db, bk, opt.busyTimeoutMs);
    if (!c->setup(err)) return nullptr;
    return c;
}

}  // namespace st::impl
