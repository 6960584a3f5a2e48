// The server store: PostgreSQL through libpq, binary parameters and results.
// Record holds are session-level advisory locks: they stay with the
// connection that took them and vanish when its session ends.
#include "storage/conn_impl.h"

#include <QDateTime>
#include <QThread>

#include <libpq-fe.h>

#include <chrono>
#include <cstring>
#include <unordered_map>

namespace st::impl {
namespace {

constexpr unsigned kInt8Oid = 20, kInt4Oid = 23, kInt2Oid = 21, kBoolOid = 16, kByteaOid = 17;

int64_t readBigEndian(const char* p, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | uint8_t(p[i]);
    if (n < 8 && (v & (uint64_t(1) << (8 * n - 1)))) v |= ~uint64_t(0) << (8 * n);  // sign-extend
    return int64_t(v);
}

// FNV-1a: a stable number for a name.
uint64_t nameHash(const QString& name) {
    uint64_t h = 14695981039346656037ull;
    for (char c : name.toUtf8()) {
        h ^= uint8_t(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The first part of a record hold's advisory key.
int32_t tableKey(const QString& table) { return int32_t(uint32_t(nameHash(table))); }

// The key of a session's own advisory lock (the one-number key space, apart
// from the record holds' two-number keys): a session is alive while it
// holds it, whatever role it logged in as.
int64_t liveKey(const QString& owner) { return int64_t(nameHash(owner)); }

class PgConnection final : public Connection {
public:
    explicit PgConnection(PGconn* c) : c_(c) {}
    ~PgConnection() override {
        if (PQstatus(c_) == CONNECTION_OK) {
            ErrorState e;
            if (inTx_) rollback();
            exec(std::string("DELETE FROM ") + kOpensTable + " WHERE owner=?", {SqlVal::of(owner_.toUtf8())}, nullptr, e);
            exec(std::string("DELETE FROM ") + kSessionsTable + " WHERE owner=?", {SqlVal::of(owner_.toUtf8())}, nullptr,
                 e);
        }
        PQfinish(c_);
    }

    using Connection::exec;
    Backend backend() const override { return Backend::PostgreSQL; }

    bool setup(const ConnectOptions& opt, ErrorState& err) {
        std::string t = kTablesTable, s = kSessionsTable, o = kOpensTable;
        // Several workstations may make the bookkeeping tables at once.
        if (!exec("BEGIN", err)) return false;
        bool ok = exec("SELECT pg_advisory_xact_lock(727274)", {}, nullptr, err) &&
                  exec("SET LOCAL client_min_messages = warning", err) &&
                  exec("CREATE TABLE IF NOT EXISTS " + t +
                           " (name TEXT PRIMARY KEY, label TEXT, layout TEXT, keys TEXT, owner TEXT, created BIGINT)",
                       err) &&
                  exec("CREATE TABLE IF NOT EXISTS " + s +
                           " (owner TEXT PRIMARY KEY, host TEXT, pid BIGINT, pstart BIGINT, since BIGINT)",
                       err) &&
                  exec("CREATE TABLE IF NOT EXISTS " + o + " (tbl TEXT, owner TEXT, seq BIGINT, mode BIGINT)", err);
        if (!ok) {
            ErrorState e;
            exec("ROLLBACK", e);
            return false;
        }
        if (!exec("COMMIT", err)) return false;
        // Advisory locks are per database: a store in another schema of the
        // same database must not share them.
        Rows sc;
        if (!exec("SELECT current_schema()::bytea", {}, &sc, err)) return false;
        schema_ = sc.count() ? QString::fromUtf8(sc.at(0, 0).b) : QString();
        // Every wait is bounded: a lock wait fails after the busy time-out
        // as the embedded store does, and no statement runs without end.
        if (!exec("SELECT set_config('lock_timeout', ?, false), set_config('statement_timeout', ?, false)",
                  {SqlVal::of(QByteArray::number(std::max(1, opt.busyTimeoutMs)) + "ms"),
                   SqlVal::of(QByteArray::number(std::max(1, opt.statementTimeoutMs)) + "ms")},
                  nullptr, err))
            return false;
        Rows got;
        do {
            owner_ = newOwnerToken();
            if (!exec("SELECT pg_try_advisory_lock(?)", {SqlVal::of(liveKey(owner_))}, &got, err)) return false;
        } while (!(got.count() && got.at(0, 0).i));
        return exec("INSERT INTO " + s +
                        " SELECT ?, ?, pg_backend_pid(), extract(epoch from backend_start)::bigint, ? "
                        "FROM pg_stat_activity WHERE pid = pg_backend_pid()",
                    {SqlVal::of(owner_.toUtf8()), SqlVal::of(hostName().toUtf8()),
                     SqlVal::of(QDateTime::currentSecsSinceEpoch())},
                    nullptr, err);
    }

    bool exec(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) override {
        const std::string* name = prepare(sql, params, err);
        if (!name) return false;
        sent(sql, params, false);
        std::vector<const char*> values(params.size());
        std::vector<int> lengths(params.size()), formats(params.size(), 1);
        std::vector<char> ints(params.size() * 8);
        for (size_t i = 0; i < params.size(); ++i) {
            const SqlVal& v = params[i];
            if (v.kind == SqlVal::Null) {
                values[i] = nullptr;
            } else if (v.kind == SqlVal::Int) {
                char* p = &ints[i * 8];
                uint64_t u = uint64_t(v.i);
                for (int b = 0; b < 8; ++b) p[b] = char(u >> (56 - 8 * b));
                values[i] = p;
                lengths[i] = 8;
            } else {
                values[i] = v.b.isEmpty() ? "" : v.b.constData();
                lengths[i] = int(v.b.size());
            }
        }
        PGresult* r = PQexecPrepared(c_, name->c_str(), int(params.size()), values.data(), lengths.data(),
                                     formats.data(), 1);
        bool ok = check(r, err);
        if (ok && rows) {
            rows->clear();
            int nr = PQntuples(r), nc = PQnfields(r);
            rows->columns = nc;
            rows->cells.reserve(size_t(nr) * size_t(nc));
            for (int i = 0; i < nr; ++i)
                for (int c = 0; c < nc; ++c) rows->cells.push_back(cell(r, i, c));
        }
        if (ok) {
            const char* n = PQcmdTuples(r);
            changes_ = (n && *n) ? std::atoll(n) : 0;
        }
        PQclear(r);
        return ok;
    }

    int64_t changes() const override { return changes_; }

    // No savepoint: a duplicate does not fail the statement, it adds no row.
    bool insert(const std::string& sql, const Params& params, int64_t& id, ErrorState& err) override {
        auto it = inserts_.find(sql);
        if (it == inserts_.end()) it = inserts_.emplace(sql, sql + " ON CONFLICT DO NOTHING RETURNING _id").first;
        Rows r;
        if (!exec(it->second, params, &r, err)) return false;
        if (r.count() == 0) {
            setError(err, E_DUPLICATE);
            return false;
        }
        id = r.at(0, 0).i;
        return true;
    }

    bool begin(int timeoutSec, ErrorState& err) override {
        if (inTx_) {
            setError(err, E_TRANSACTION, QStringLiteral("a transaction is already active"));
            return false;
        }
        if (!exec("BEGIN", err)) return false;
        // A number of ours, not user text.
        std::string t = "SET LOCAL lock_timeout = '" + std::to_string(std::max(1, timeoutSec)) + "s'";
        if (!exec(t, err)) {
            ErrorState e;
            exec("ROLLBACK", e);
            return false;
        }
        inTx_ = true;
        return true;
    }

    bool commit(ErrorState& err) override {
        if (!inTx_) {
            setError(err, E_TRANSACTION, QStringLiteral("no transaction is active"));
            return false;
        }
        inTx_ = false;
        if (!exec("COMMIT", err)) {
            ErrorState e;
            exec("ROLLBACK", e);
            return false;
        }
        return true;
    }

    void rollback() override {
        if (!inTx_) return;
        inTx_ = false;
        ErrorState e;
        exec("ROLLBACK", e);
    }

    // A failed statement aborts a PostgreSQL transaction; the savepoint
    // keeps the rest of it.
    bool execGuarded(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) override {
        if (!inTx_) return exec(sql, params, rows, err);
        ErrorState e;
        if (!exec("SAVEPOINT st_write", err)) return false;
        if (exec(sql, params, rows, err)) {
            // The rows changed are those of the statement, not of the release.
            int64_t changed = changes_;
            exec("RELEASE SAVEPOINT st_write", e);
            changes_ = changed;
            return true;
        }
        exec("ROLLBACK TO SAVEPOINT st_write", e);
        exec("RELEASE SAVEPOINT st_write", e);
        return false;
    }

    bool hold(const QString& table, int64_t id, int waitSec, ErrorState& err) override {
        if (holds(table, id)) return true;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(0, waitSec));
        for (;;) {
            Rows r;
            if (!exec("SELECT pg_try_advisory_lock(CAST(? AS integer), CAST(? AS integer))",
                      {SqlVal::of(lockKey(table)), SqlVal::of(int64_t(int32_t(id)))}, &r, err))
                return false;
            if (r.count() && r.at(0, 0).i) {
                held_.insert({table, id});
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                setError(err, E_HELD);
                return false;
            }
            QThread::msleep(50);
        }
    }

    void release(const QString& table, int64_t id) override {
        if (!held_.erase({table, id})) return;
        ErrorState e;
        exec("SELECT pg_advisory_unlock(CAST(? AS integer), CAST(? AS integer))",
             {SqlVal::of(lockKey(table)), SqlVal::of(int64_t(int32_t(id)))}, nullptr, e);
    }

    // One by one: the session's own liveness lock stays.
    void releaseAll() override {
        ErrorState e;
        for (const auto& [table, id] : held_)
            exec("SELECT pg_advisory_unlock(CAST(? AS integer), CAST(? AS integer))",
                 {SqlVal::of(lockKey(table)), SqlVal::of(int64_t(int32_t(id)))}, nullptr, e);
        held_.clear();
    }

    bool heldByOther(const QString& table, int64_t id, ErrorState& err) override {
        if (holds(table, id)) return false;
        Rows r;
        if (!exec("SELECT CASE WHEN pg_try_advisory_lock(CAST(? AS integer), CAST(? AS integer)) "
                  "THEN NOT pg_advisory_unlock(CAST(? AS integer), CAST(? AS integer)) ELSE true END",
                  {SqlVal::of(lockKey(table)), SqlVal::of(int64_t(int32_t(id))), SqlVal::of(lockKey(table)),
                   SqlVal::of(int64_t(int32_t(id)))},
                  &r, err))
            return false;
        return r.count() && r.at(0, 0).i;
    }

    // A transaction-level lock on the record's hold key, taken by the write
    // itself: it fails while another session holds the record, and until
    // the write's transaction ends no other session can take the hold.
    std::string notHeldByOther(const QString& table, int64_t id, Params& ps) override {
        ps.push_back(SqlVal::of(int64_t(lockKey(table))));
        ps.push_back(SqlVal::of(int64_t(int32_t(id))));
        return " AND pg_try_advisory_xact_lock(CAST(? AS integer), CAST(? AS integer))";
    }

    // Alive while its session holds its own lock: a test that needs no
    // privilege to see other roles' sessions.
    bool ownerAlive(const QString& owner) override {
        if (owner == owner_) return true;
        Rows r;
        ErrorState e;
        const int64_t key = liveKey(owner);
        if (!exec("SELECT CASE WHEN pg_try_advisory_lock(?) THEN NOT pg_advisory_unlock(?) ELSE true END",
                  {SqlVal::of(key), SqlVal::of(key)}, &r, e))
            return true;  // cannot tell: treat the owner as alive
        return r.count() && r.at(0, 0).i;
    }

    const char* intType() const override { return "BIGINT"; }
    const char* bytesType() const override { return "BYTEA"; }
    const char* idColumn() const override { return "_id BIGSERIAL PRIMARY KEY"; }
    std::string emptyBytes() const override { return "''::bytea"; }

    bool tableExists(const std::string& name, ErrorState& err) override {
        Rows r;
        if (!exec("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND tablename = ?",
                  {SqlVal::of(QByteArray::fromStdString(name))}, &r, err))
            return false;
        return r.count() && r.at(0, 0).i > 0;
    }

private:
    // Integer parameters are sent as int8; byte strings take the type their
    // place in the statement gives them (text or bytea, both sent raw).
    const std::string* prepare(const std::string& sql, const Params& params, ErrorState& err) {
        auto it = names_.find(sql);
        if (it != names_.end()) return &it->second;
        // '?' placeholders become $1, $2, ...; the storage layer's SQL has
        // no '?' inside literals.
        std::string text;
        int n = 0;
        for (char c : sql) {
            if (c == '?') text += "$" + std::to_string(++n);
            else text += c;
        }
        std::vector<Oid> types(size_t(n), 0);
        for (size_t i = 0; i < params.size() && i < types.size(); ++i)
            if (params[i].kind == SqlVal::Int) types[i] = kInt8Oid;
        std::string name = "q" + std::to_string(++prepared_);
        roundTrip();
        PGresult* r = PQprepare(c_, name.c_str(), text.c_str(), n, types.data());
        bool ok = check(r, err);
        PQclear(r);
        if (!ok) return nullptr;
        return &names_.emplace(sql, name).first->second;
    }

    bool check(PGresult* r, ErrorState& err) {
        ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return true;
        if (PQstatus(c_) != CONNECTION_OK) {
            setEngineError(err, 8006, QString::fromUtf8(PQerrorMessage(c_)).trimmed());
            // Statements prepared on the lost session are gone with it.
            names_.clear();
            inTx_ = false;
            return false;
        }
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        QString msg = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(c_)).trimmed();
        std::string code = state ? state : "";
        if (code == "23505") setError(err, E_DUPLICATE, msg);
        else if (code == "55P03" || code == "40P01" || code == "40001" || code == "57014") setError(err, E_LOCKED, msg);
        else setEngineError(err, 0, msg);
        return false;
    }

    static SqlVal cell(PGresult* r, int row, int col) {
        if (PQgetisnull(r, row, col)) return SqlVal();
        const char* p = PQgetvalue(r, row, col);
        int len = PQgetlength(r, row, col);
        switch (PQftype(r, col)) {
            case kInt8Oid: return SqlVal::of(readBigEndian(p, 8));
            case kInt4Oid: return SqlVal::of(readBigEndian(p, 4));
            case kInt2Oid: return SqlVal::of(readBigEndian(p, 2));
            case kBoolOid: return SqlVal::of(int64_t(p[0] != 0));
            case kByteaOid:
            default: return SqlVal::of(QByteArray(p, len));
        }
    }

    PGconn* c_;
    int32_t lockKey(const QString& table) const { return tableKey(schema_ + QLatin1Char('.') + table); }

    int64_t changes_ = 0;
    int prepared_ = 0;
    QString schema_;
    std::unordered_map<std::string, std::string> names_, inserts_;
};

}  // namespace

std::unique_ptr<Connection> connectPostgres(const ConnectOptions& opt, ErrorState& err) {
    QByteArray ci = opt.conninfo.toUtf8();
    // A server that does not answer is given up after the connect time-out;
    // a time-out in the connection string itself comes after and wins.
    QByteArray timeout = QByteArray::number(std::max(2, opt.connectTimeoutSec));
    const char* keys[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {timeout.constData(), ci.constData(), nullptr};
    PGconn* c = PQconnectdbParams(keys, values, 1);
    if (!c || PQstatus(c) != CONNECTION_OK) {
        setEngineError(err, 8001, c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("no memory"));
        if (c) PQfinish(c);
        return nullptr;
    }
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    auto conn = std::make_unique<PgConnection>(c);
    if (!conn->setup(opt, err)) return nullptr;
    return conn;
}

}  // namespace st::impl
