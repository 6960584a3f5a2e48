// One database connection of a window context, behind one interface for the
// embedded store (SQLite) and the server (PostgreSQL).
//
// The storage layer writes its SQL once, with '?' placeholders, integer and
// byte-string values only, and asks the dialect for the few words that differ.
// Values from the user are always bound, never written into SQL text.
#pragma once

#include "storage/errors.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace st {

struct SqlVal {
    enum Kind : uint8_t { Null, Int, Bytes } kind = Null;
    int64_t i = 0;
    QByteArray b;
    static SqlVal of(int64_t v) {
        SqlVal s;
        s.kind = Int;
        s.i = v;
        return s;
    }
    static SqlVal of(QByteArray v) {
        SqlVal s;
        s.kind = Bytes;
        s.b = std::move(v);
        return s;
    }
    bool operator==(const SqlVal& o) const { return kind == o.kind && i == o.i && b == o.b; }
};
using Params = std::vector<SqlVal>;

// Rows of a result, row by row, column by column.  The cells beyond the
// result's are storage kept for the next result read into the same rows,
// so that a walk reading page after page allocates nothing.
struct Rows {
    int columns = 0;
    size_t rows = 0;
    std::vector<SqlVal> cells;
    size_t count() const { return rows; }
    const SqlVal& at(size_t row, int col) const { return cells[row * size_t(columns) + size_t(col)]; }
    void clear() {
        columns = 0;
        rows = 0;
    }
};

// Records as a query of the layer's select list gives them (_id, _ver,
// the image, then the memos), row after row: the images side by side in
// one buffer, copied once from the engine's value.  The storage is kept
// from one result to the next, so a walk reading page after page
// allocates nothing.
struct Records {
    size_t rows = 0;
    size_t count() const { return rows; }
    void clear() { rows = 0; }
    // The record's size and memo count; clears the rows.
    void shape(size_t imageSize, size_t memoCount);

    int64_t id(size_t r) const { return ids_[r]; }
    int64_t version(size_t r) const { return vers_[r]; }
    // False when the stored image has another size than the record.
    bool whole(size_t r) const { return lens_[r] == imageSize_; }
    const uint8_t* image(size_t r) const { return images_.data() + r * imageSize_; }
    const QByteArray& memo(size_t r, size_t m) const { return memos_[r * memoCount_ + m]; }
    size_t memoCount() const { return memoCount_; }

    // Appends a row; its image is copied from img (len bytes).
    size_t add(int64_t id, int64_t ver, const void* img, size_t len) {
        const size_t r = rows++;
        if (ids_.size() < rows) grow();
        replace(r, id, ver, img, len);
        return r;
    }
    // Puts a row over row r (its memos are the caller's to set).
    void replace(size_t r, int64_t id, int64_t ver, const void* img, size_t len) {
        ids_[r] = id;
        vers_[r] = ver;
        lens_[r] = uint32_t(len);
        uint8_t* to = images_.data() + r * imageSize_;
        if (len == imageSize_) {
            std::memcpy(to, img, len);
        } else {
            const size_t n = std::min(len, imageSize_);
            if (n) std::memcpy(to, img, n);
            std::memset(to + n, 0, imageSize_ - n);
        }
    }
    QByteArray& memo(size_t r, size_t m) { return memos_[r * memoCount_ + m]; }
    // Takes row r out: the rows after it move up one.
    void erase(size_t r);
    // Moves the last row to place r: the rows from there move down one.
    void moveLast(size_t r);

private:
    void grow();
    size_t imageSize_ = 0, memoCount_ = 0;
    std::vector<int64_t> ids_, vers_;
    std::vector<uint32_t> lens_;
    std::vector<uint8_t> images_;
    std::vector<QByteArray> memos_;
};

enum class Backend : uint8_t { SQLite, PostgreSQL };

// One statement as the layer sent it (for benchmarks that replay the same
// work through the engine's own interface).
struct SentStatement {
    std::string sql;  // with '?' placeholders
    Params params;
    bool meta = false;  // a statement on the bookkeeping tables
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual Backend backend() const = 0;

    // Runs one statement; rows (when given) receive its result.  Failures
    // set err: unique violations as 40, lock waits that ran out as 32, a
    // lost connection or any other engine error as 90 with the engine's text.
    virtual bool exec(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) = 0;
    bool exec(const std::string& sql, ErrorState& err) { return exec(sql, {}, nullptr, err); }
    // A statement on the bookkeeping tables (open files, holds, sessions),
    // which never waits on, nor joins, a transaction of the data.
    virtual bool execMeta(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) {
        return exec(sql, params, rows, err);
    }
    // Runs a query of the layer's select list and appends its rows to
    // `into`, whose shape the caller set.
    virtual bool execRecords(const std::string& sql, const Params& params, Records& into, ErrorState& err);
    // A long read taken row by row as the reader asks for each, straight
    // into its record: the statement stays open between rows.  Any other
    // statement on the connection, or another stream, ends it first and
    // calls `ended`, so the reader can go on from its last row with a query
    // of its own.  False without err set when the connection has no such
    // reads (the reader reads pages then).
    virtual bool openStream(const std::string& sql, const Params& params, std::function<void()> ended, ErrorState& err) {
        (void)sql, (void)params, (void)ended, (void)err;
        return false;
    }
    // The stream's next row: 1 when read (the image copied into img when
    // its stored size is `size`, else `whole` false), 0 when the rows are
    // over (the stream is then closed), -1 on an engine error (closed too).
    struct StreamRow {
        uint8_t* img;
        size_t size;
        std::vector<QByteArray>* memos;
        bool whole = true;
        int64_t id = 0, ver = 0;
    };
    virtual int streamRow(StreamRow& row, ErrorState& err) {
        (void)row, (void)err;
        return 0;
    }
    // Ends the stream without calling its `ended`.
    virtual void closeStream() {}

    // A read sent ahead: a list asks for its next page while its user
    // looks at this one, so that the page is there when asked for.  The
    // records are kept for the reader until it takes them; any other
    // statement on the connection first takes them in.  They are trusted
    // only while the server has told of no committed change of `table`
    // since the read was sent (the table tells of its changes once
    // made to: see tellsChanges).  False when the connection has no such
    // reads or cannot make one now (in a transaction, where the server's
    // notices wait until it ends); the reader then reads when it needs to.
    // A read not taken is taken in with the next statement and forgotten
    // with the next read ahead.
    struct AheadRead {
        std::string sql;
        Params params;
        std::string table;     // the table's name in the store
        size_t imageSize = 0;  // the records' shape
        size_t memoCount = 0;
        bool askTold = false;  // also ask whether the table tells of its changes
    };
    virtual bool sendAhead(const AheadRead& read, uint64_t& ticket, ErrorState& err) {
        (void)read, (void)ticket, (void)err;
        return false;
    }
    enum class Ahead : uint8_t {
        Taken,   // the records were swapped into `into`
        Stale,   // not to be trusted (a change told, another read ahead in
                 // its place, a transaction): read them now
        Untold,  // asked with askTold: the table does not tell of its changes
        Failed,  // an engine error (err set)
    };
    virtual Ahead takeAhead(uint64_t ticket, Records& into, ErrorState& err) {
        (void)ticket, (void)into, (void)err;
        return Ahead::Stale;
    }
    // The socket on which the server sends what was not asked for just now
    // (its notices, the answers of a read sent ahead; -1: nothing comes),
    // and taking in what has come: an event loop that watches the socket
    // takes it in while the program waits for its user, so the server never
    // waits for the program to read, and taking a page then costs nothing.
    virtual int listenSocket() const { return -1; }
    virtual void takeIn() {}
    // Makes the table tell of every committed change of it to the
    // connections that read ahead; false when that cannot be had (a user
    // without the right, a writer that keeps the table meanwhile).
    virtual bool tellsChanges(const std::string& table, ErrorState& err) {
        (void)table, (void)err;
        return false;
    }
    // The number of changes the server has told this connection of so far,
    // what has come in included (tests wait on it).
    virtual uint64_t changesTold() { return 0; }
    // Makes the table tell of its committed changes and the connection
    // listen for them, so that a list of it learns of rows other stations
    // add, change and remove while it waits for its user; false when that
    // cannot be had (no server, a transaction under way).
    virtual bool watchChanges(const std::string& table, ErrorState& err) {
        (void)table, (void)err;
        return false;
    }
    // The changesTold() count when the server last told of the table (0:
    // never), from what has been taken in.
    virtual uint64_t toldOf(const std::string& table) {
        (void)table;
        return 0;
    }

    // Rows changed by the last statement.
    virtual int64_t changes() const = 0;
    // False once the connection is lost (it is then not given to another
    // window).
    virtual bool usable() const { return true; }

    // A transaction that waits at most timeoutSec for the locks it needs.
    virtual bool begin(int timeoutSec, ErrorState& err) = 0;
    virtual bool commit(ErrorState& err) = 0;
    virtual void rollback() = 0;
    bool inTransaction() const { return inTx_; }
    // A read transaction: every read from the first one to endRead sees the
    // data as it was committed then (one snapshot), whatever others commit
    // meanwhile.  Nothing is written in it; a connection in one is not used
    // for writes.
    bool beginRead(ErrorState& err);
    void endRead();
    bool inRead() const { return inRead_; }
    // Inside a transaction, a statement that may fail on its own (a duplicate
    // key) is run under a savepoint so the transaction survives the failure.
    virtual bool execGuarded(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) = 0;

    // Adds a row (sql: an INSERT without RETURNING) and gives its row id.  A
    // duplicate unique key fails with 40 and leaves a transaction usable.
    virtual bool insert(const std::string& sql, const Params& params, int64_t& id, ErrorState& err) = 0;

    // Statements sent together, in one round trip to the server; the run
    // stops at the first that fails, whose error err then holds.
    struct Batched {
        std::string sql;
        Params params;
        Rows* rows = nullptr;
        bool meta = false;
        int64_t changed = 0;  // out: rows the statement changed
        // A copy of rows into a table (copyRows): sql its statement, the
        // one parameter the rows in the database's copy form.
        bool copy = false;
    };
    virtual bool batch(std::vector<Batched>& items, ErrorState& err);
    // The adds of `rows` rows of one table as one copy of rows into it, for
    // a database that takes rows so: `one` is the insert of a row (its
    // values parameters or integer constants), `values` the rows'
    // parameters one row after another, taken when the copy is made.
    // False (nothing taken) when the rows go by statements.
    virtual bool copyRows(const std::string& one, size_t rows, Params& values, Batched& out) {
        (void)one, (void)rows, (void)values, (void)out;
        return false;
    }
    // Starts the database's log, if a close left it empty, with a write that
    // changes nothing, so that the next write of data does not wait for the
    // disk to hold a new log's header.  Nothing where there is no such log.
    virtual void startEmptiedLog() {}
    // A bookkeeping write nobody waits for: sent ahead of the connection's
    // next statement, or when it goes back to the pool.  Failures are
    // ignored, as they are of the bookkeeping a window leaves when it closes.
    virtual void later(const std::string& sql, Params params);
    virtual void flushLater() {}

    // Record holds: owned by this connection, bounded wait, released when
    // the connection ends (or, for a process that died, when found stale).
    virtual bool hold(const QString& table, int64_t id, int waitSec, ErrorState& err);
    virtual void release(const QString& table, int64_t id);
    virtual void releaseAll();
    // True when another live owner holds the record.
    virtual bool heldByOther(const QString& table, int64_t id, ErrorState& err) {
        return heldByOtherThan(owner_, table, id, err);
    }
    // A condition for the WHERE clause of a write of the record, true while
    // no other live owner holds it, so the hold test is part of the write
    // itself and no hold can come between the test and the write.  Its
    // parameters are appended to ps.
    virtual std::string notHeldByOther(const QString& table, int64_t id, Params& ps) {
        return notHeldByOtherThan(owner_, table, id, ps);
    }
    // The same test for one write of many records: a condition true for each
    // row, by its record id column _id, while no other live owner holds it.
    virtual std::string rowsNotHeldByOther(const QString& table, Params& ps) { return rowsNotHeldByOtherThan(owner_, table, ps); }
    bool holds(const QString& table, int64_t id) const { return held_.count({table, id}) != 0; }

    // The same for one holder of several sharing this connection (the
    // windows of a program): `owner` is the holder's own token, which
    // begins with the connection's and a dot.  Holders of one connection
    // keep each other out as other stations do.
    virtual bool holdAs(const QString& owner, const QString& table, int64_t id, int waitSec, ErrorState& err) = 0;
    virtual void releaseAs(const QString& owner, const QString& table, int64_t id) = 0;
    virtual void releaseAllAs(const QString& owner, const std::set<std::pair<QString, int64_t>>& held) = 0;
    virtual bool heldByOtherThan(const QString& owner, const QString& table, int64_t id, ErrorState& err) = 0;
    virtual std::string notHeldByOtherThan(const QString& owner, const QString& table, int64_t id, Params& ps) = 0;
    virtual std::string rowsNotHeldByOtherThan(const QString& owner, const QString& table, Params& ps) = 0;

    // Whether the session that wrote a lock row still exists.
    virtual bool ownerAlive(const QString& owner) = 0;
    // Forgets the open files, holds and sessions of every owner that is
    // gone (the recovery command).
    bool forgetDeadOwners(ErrorState& err);
    const QString& owner() const { return owner_; }
    // The token of the session this connection's statements run on (its
    // own, or the program's connection it shares): its row in the sessions.
    QString station() const {
        const qsizetype dot = owner_.indexOf(QLatin1Char('.'));
        return dot < 0 ? owner_ : owner_.left(dot);
    }
    // Whether a lock row's owner is this connection or one of its holders.
    bool ownOwner(const QString& owner) const {
        return owner == owner_ ||
               (owner.size() > owner_.size() && owner.startsWith(owner_) && owner.at(owner_.size()) == QLatin1Char('.'));
    }

    // Statements sent by this connection: round trips to the server on
    // PostgreSQL, statements run on the embedded store.
    virtual uint64_t statementsSent() const { return sent_; }
    // The same over every connection of the process.
    static uint64_t totalSent();
    // While set, every statement any connection sends is appended here
    // (benchmarks only; not guarded against threads).
    static void recordTo(std::vector<SentStatement>* log);

    // Dialect.
    virtual const char* intType() const = 0;     // 64-bit integer column
    virtual const char* bytesType() const = 0;   // byte-string column
    virtual const char* idColumn() const = 0;    // auto-numbered row id
    virtual std::string emptyBytes() const = 0;  // literal of an empty byte string
    virtual bool tableExists(const std::string& name, ErrorState& err) = 0;
    // The query behind tableExists: one '?' for the name; a row when it exists.
    virtual std::string tableExistsSql() const = 0;

protected:
    // Counts one statement (or one round trip) sent.
    void sent(const std::string& sql, const Params& params, bool meta);
    // Counts a round trip, and keeps a statement for the record alone (the
    // statements of a pipeline share one round trip).
    void roundTrip();
    void note(const std::string& sql, const Params& params, bool meta);
    QString owner_;
    uint64_t sent_ = 0;
    bool inTx_ = false;
    bool inRead_ = false;
    std::set<std::pair<QString, int64_t>> held_;
};

struct ConnectOptions {
    Backend backend = Backend::SQLite;
    QString sqliteFile;  // the database file (SQLite)
    QString conninfo;    // libpq connection string (PostgreSQL)
    int busyTimeoutMs = 5000;
    // PostgreSQL: the longest any statement may run, and the longest wait
    // for the server to answer a connect.
    int statementTimeoutMs = 60000;
    int connectTimeoutSec = 10;
    QString applicationName;  // PostgreSQL: shown for the session, unless the connection string names one
};

// Opens a connection, registers its session for the stale-owner checks and
// makes sure the bookkeeping tables exist.  nullptr and err set on failure.
std::unique_ptr<Connection> connect(const ConnectOptions& opt, ErrorState& err);

// Quotes an identifier the storage layer made itself (never user text).
std::string quoteIdent(const std::string& name);

}  // namespace st
