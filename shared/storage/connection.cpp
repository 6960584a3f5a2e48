/*
 * Holds the parts of a connection that both backends share, most of them built on exec() and
 * execMeta(). Statements pass through counters and an optional log, results can be gathered into
 * reusable record pages, and record holds are tracked in held_ under the connection's owner_
 * token. Cleanup of dead owners reads the bookkeeping tables and drops rows whose owner no longer
 * lives. A read snapshot is opened by beginRead() and must be closed by endRead(), with inRead_
 * linking the two.
 */
#include "storage/connection.h"

#include "storage/conn_impl.h"

#include <QFile>
#include <QSysInfo>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <signal.h>
#include <unistd.h>

namespace st {

// Doubles each inner quote, so a"b becomes "a""b" and the name cannot end the identifier early.
std::string quoteIdent(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += "\"\"";
        else out += c;
    }
    return out + "\"";
}

namespace {
std::atomic<uint64_t> allSent{0};
// The caller owns the vector and must keep it alive until recordTo() is given another pointer or
// null.
std::atomic<std::vector<SentStatement>*> recorder{nullptr};
}  // namespace

uint64_t Connection::totalSent() { return allSent.load(std::memory_order_relaxed); }
void Connection::recordTo(std::vector<SentStatement>* log) { recorder.store(log); }

void Connection::sent(const std::string& sql, const Params& params, bool meta) {
    roundTrip();
    note(sql, params, meta);
}

void Connection::note(const std::string& sql, const Params& params, bool meta) {
    std::vector<SentStatement>* log = recorder.load(std::memory_order_relaxed);
    if (!log) return;
    // Values that refer to a record buffer are copied: the buffer changes.
    Params kept = params;
    // Copying the vector still shares each QByteArray's data; building one from pointer and size
    // forces a deep copy.
    for (auto& v : kept)
        if (v.kind == SqlVal::Bytes) v.b = QByteArray(v.b.constData(), v.b.size());
    log->push_back({sql, std::move(kept), meta});
}

// Resets only the row count; the vectors keep their memory, so whatever lies past rows is stale.
void Records::shape(size_t imageSize, size_t memoCount) {
    rows = 0;
    imageSize_ = imageSize;
    memoCount_ = memoCount;
}

void Records::grow() {
    // By half again, so a long walk's pages reach their size in a few
    // steps and keep it.
    const size_t n = std::max<size_t>(rows, ids_.size() + ids_.size() / 2);
    // For tiny sizes the half rounds to zero (1 + 0 = 1), and then rows alone decides the new
    // size.
    ids_.resize(n);
    vers_.resize(n);
    lens_.resize(n);
    images_.resize(n * imageSize_);
    memos_.resize(n * memoCount_);
}

// Rotates the row to the end of the live range and then shortens it: ids 10, 20, 30 with r = 1
// become 10, 30, 20 with two rows left. All five arrays must move alike, since a record is found
// by the same index in each.
void Records::erase(size_t r) {
    if (r >= rows) return;
    std::rotate(ids_.begin() + ptrdiff_t(r), ids_.begin() + ptrdiff_t(r) + 1, ids_.begin() + ptrdiff_t(rows));
    std::rotate(vers_.begin() + ptrdiff_t(r), vers_.begin() + ptrdiff_t(r) + 1, vers_.begin() + ptrdiff_t(rows));
    std::rotate(lens_.begin() + ptrdiff_t(r), lens_.begin() + ptrdiff_t(r) + 1, lens_.begin() + ptrdiff_t(rows));
    std::rotate(images_.begin() + ptrdiff_t(r * imageSize_), images_.begin() + ptrdiff_t((r + 1) * imageSize_),
                images_.begin() + ptrdiff_t(rows * imageSize_));
    std::rotate(memos_.begin() + ptrdiff_t(r * memoCount_), memos_.begin() + ptrdiff_t((r + 1) * memoCount_),
                memos_.begin() + ptrdiff_t(rows * memoCount_));
    --rows;
}

// Moves the last row to place r and shifts the ones between up by one: 10, 20, 30, 40 with r = 1
// become 10, 40, 20, 30.
void Records::moveLast(size_t r) {
    if (r + 1 >= rows) return;
    std::rotate(ids_.begin() + ptrdiff_t(r), ids_.begin() + ptrdiff_t(rows) - 1, ids_.begin() + ptrdiff_t(rows));
    std::rotate(vers_.begin() + ptrdiff_t(r), vers_.begin() + ptrdiff_t(rows) - 1, vers_.begin() + ptrdiff_t(rows));
    std::rotate(lens_.begin() + ptrdiff_t(r), lens_.begin() + ptrdiff_t(rows) - 1, lens_.begin() + ptrdiff_t(rows));
    std::rotate(images_.begin() + ptrdiff_t(r * imageSize_), images_.begin() + ptrdiff_t((rows - 1) * imageSize_),
                images_.begin() + ptrdiff_t(rows * imageSize_));
    std::rotate(memos_.begin() + ptrdiff_t(r * memoCount_), memos_.begin() + ptrdiff_t((rows - 1) * memoCount_),
                memos_.begin() + ptrdiff_t(rows * memoCount_));
}

// The generic form: the result read as rows, then taken over.
bool Connection::execRecords(const std::string& sql, const Params& params, Records& into, ErrorState& err) {
    Rows r;
    if (!exec(sql, params, &r, err)) return false;
    // The query must select id, version and image in that order, then one column per memo.
    for (size_t i = 0; i < r.count(); ++i) {
        const QByteArray& img = r.at(i, 2).b;
        const size_t at = into.add(r.at(i, 0).i, r.at(i, 1).i, img.constData(), size_t(img.size()));
        for (size_t m = 0; m < into.memoCount(); ++m) into.memo(at, m) = r.at(i, 3 + int(m)).b;
    }
    return true;
}

// Holds do not nest: a repeated hold() succeeds without asking the store, and a single release()
// lets the record go.
bool Connection::hold(const QString& table, int64_t id, int waitSec, ErrorState& err) {
    if (holds(table, id)) return true;
    if (!holdAs(owner_, table, id, waitSec, err)) return false;
    held_.insert({table, id});
    return true;
}

void Connection::release(const QString& table, int64_t id) {
    if (held_.erase({table, id})) releaseAs(owner_, table, id);
}

void Connection::releaseAll() {
    std::set<std::pair<QString, int64_t>> held;
    // Emptied first, so held_ is clear however the release below turns out.
    held.swap(held_);
    releaseAllAs(owner_, held);
}

// Stops at the first failure without undoing earlier items, and leaves changed of the rest as it
// came; sendGuarded() finds the failed statement by the first changed of 0. The count is read
// before the next statement can replace it.
bool Connection::batch(std::vector<Batched>& items, ErrorState& err) {
    for (auto& b : items) {
        if (!(b.meta ? execMeta(b.sql, b.params, b.rows, err) : exec(b.sql, b.params, b.rows, err))) return false;
        b.changed = changes();
    }
    return true;
}

// Runs at once here and drops the error, so the caller never learns of a failure.
void Connection::later(const std::string& sql, Params params) {
    ErrorState e;
    execMeta(sql, params, nullptr, e);
}

void Connection::roundTrip() {
    ++sent_;
    allSent.fetch_add(1, std::memory_order_relaxed);
}

namespace impl {

// Id128 gives 32 hex digits with no dot, so stationOf() returns such a token whole.
QString newOwnerToken() { return QUuid::createUuid().toString(QUuid::Id128); }

QString hostName() {
    static const QString h = QSysInfo::machineHostName();
    return h;
}

int64_t processStartTicks(int64_t pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    QByteArray s = f.readAll();
    // The command name is in parentheses and may hold blanks: count fields
    // from the last ')'.
    int close = s.lastIndexOf(')');
    if (close < 0) return -1;
    QList<QByteArray> rest = s.mid(close + 2).split(' ');
    // Field 3 is the first after the name; the start time is field 22.
    if (rest.size() < 20) return -1;
    // Index 0 is field 3, so field 22 is at 22 - 3 = 19.
    return rest[19].toLongLong();
}

bool localProcessAlive(int64_t pid, int64_t startTicks) {
    // Zero and negative pids would make kill() address process groups.
    if (pid <= 0) return false;
    // Signal 0 only tests for existence; EPERM means the process exists under another user.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
    int64_t now = processStartTicks(pid);
    // Differing start times mean the pid was reused: 5000 stored against 9000 now is a dead owner.
    // When either time is unknown, the process counts as alive.
    return now < 0 || startTicks < 0 || now == startTicks;
}

}  // namespace impl

bool Connection::forgetDeadOwners(ErrorState& err) {
    std::vector<std::string> tables = {impl::kOpensTable, impl::kSessionsTable};
    // The server's holds are session locks, gone with their session.
    if (backend() == Backend::SQLite) tables.push_back(impl::kHoldsTable);
    std::string all;
    // UNION drops duplicates, so an owner found in several tables is checked once.
    for (const auto& t : tables) all += (all.empty() ? "SELECT owner FROM " : " UNION SELECT owner FROM ") + t;
    Rows owners;
    if (!execMeta(all, {}, &owners, err)) return false;
    for (size_t i = 0; i < owners.count(); ++i) {
        const QString owner = QString::fromUtf8(owners.at(i, 0).b);
        if (ownerAlive(owner)) continue;
        // A failure midway may leave rows of a dead owner in later tables; the next call finds
        // them again, as it reads every table.
        for (const auto& t : tables)
            if (!execMeta("DELETE FROM " + t + " WHERE owner=?", {SqlVal::of(owner.toUtf8())}, nullptr, err)) return false;
    }
    return true;
}

std::unique_ptr<Connection> connect(const ConnectOptions& opt, ErrorState& err) {
    if (opt.backend == Backend::PostgreSQL) return impl::connectPostgres(opt, err);
    return impl::connectSqlite(opt, err);
}

// The embedded store takes its snapshot at the first read after BEGIN; the
// server takes it at the first statement of a REPEATABLE READ transaction.
bool Connection::beginRead(ErrorState& err) {
    if (inTx_ || inRead_) {
        err.code = E_TRANSACTION;
        err.text = errorMessage(E_TRANSACTION);
        err.fileText = QStringLiteral("a transaction is already active");
        return false;
    }
    const char* sql = backend() == Backend::PostgreSQL ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY" : "BEGIN DEFERRED";
    if (!exec(sql, err)) return false;
    // Set only once BEGIN has succeeded, so endRead() after a refused start does nothing.
    inRead_ = true;
    return true;
}

void Connection::endRead() {
    if (!inRead_) return;
    inRead_ = false;
    ErrorState e;
    // If COMMIT fails, ROLLBACK is tried so that the connection is not left inside the
    // transaction; both errors are dropped.
    if (!exec("COMMIT", e)) exec("ROLLBACK", e);
}

}  // namespace st
