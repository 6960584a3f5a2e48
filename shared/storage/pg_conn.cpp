// The server store: PostgreSQL through libpq, binary parameters and results.
// Record holds are session-level advisory locks: they stay with the
// connection that took them and vanish when its session ends.
#include "modules/pq.h"
#include "storage/conn_impl.h"

#include <QDateTime>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace st::impl {

using mod::pq;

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
        if (!gone()) {
            ErrorState e;
            if (inTx_) rollback();
            // The opens still to be given back go with all the others.
            pending_.clear();
            const Params me = {SqlVal::of(owner_.toUtf8())};
            std::vector<Batched> bye = {{std::string("DELETE FROM ") + kOpensTable + " WHERE owner=?", me},
                                        {std::string("DELETE FROM ") + kSessionsTable + " WHERE owner=?", me}};
            batch(bye, e);
        }
        pq().PQfinish(c_);
    }

    using Connection::exec;
    Backend backend() const override { return Backend::PostgreSQL; }

    // One round trip: the bookkeeping tables (several workstations may make
    // them at once), the time-outs and compression, the schema (advisory
    // locks are per database: a store in another schema of the same database
    // must not share them), the session's own liveness lock and its row.
    bool setup(const ConnectOptions& opt, ErrorState& err) {
        std::string t = kTablesTable, s = kSessionsTable, o = kOpensTable;
        owner_ = newOwnerToken();
        lockTimeout_ = QByteArray::number(std::max(1, opt.busyTimeoutMs)) + "ms";
        const std::string addSession = "INSERT INTO " + s +
                                       " SELECT ?, ?, pg_backend_pid(), extract(epoch from backend_start)::bigint, ? "
                                       "FROM pg_stat_activity WHERE pid = pg_backend_pid()";
        auto sessionRow = [&] {
            return Params{SqlVal::of(owner_.toUtf8()), SqlVal::of(hostName().toUtf8()),
                          SqlVal::of(QDateTime::currentSecsSinceEpoch())};
        };
        Rows sc, live;
        // Every wait is bounded: a lock wait fails after the busy time-out
        // as the embedded store does, and no statement runs without end.
        std::vector<Batched> steps = {
            {"BEGIN", {}},
            {"SELECT pg_advisory_xact_lock(727274)", {}},
            {"SET LOCAL client_min_messages = warning", {}},
            {"CREATE TABLE IF NOT EXISTS " + t +
                 " (name TEXT PRIMARY KEY, label TEXT, layout TEXT, keys TEXT, owner TEXT, created BIGINT)",
             {}},
            {"CREATE TABLE IF NOT EXISTS " + s + " (owner TEXT PRIMARY KEY, host TEXT, pid BIGINT, pstart BIGINT, since BIGINT)",
             {}},
            {"CREATE TABLE IF NOT EXISTS " + o + " (tbl TEXT, owner TEXT, seq BIGINT, mode BIGINT)", {}},
            {std::string("CREATE TABLE IF NOT EXISTS ") + kGoneTable +
                 " (tbl TEXT, fld TEXT, val BIGINT, PRIMARY KEY (tbl, fld, val))",
             {}},
            {"COMMIT", {}},
            // Records are compressed with lz4 where the server has it: a
            // fraction of the default's time for every record written and
            // read, at about the same size.
            {"SELECT set_config('lock_timeout', ?, false), set_config('statement_timeout', ?, false), "
             "(SELECT set_config('default_toast_compression', 'lz4', false) FROM pg_settings "
             "WHERE name = 'default_toast_compression' AND 'lz4' = ANY(enumvals))",
             {SqlVal::of(lockTimeout_), SqlVal::of(QByteArray::number(std::max(1, opt.statementTimeoutMs)) + "ms")}},
            {"SELECT current_schema()::bytea", {}, &sc},
            {"SELECT pg_try_advisory_lock(?)", {SqlVal::of(liveKey(owner_))}, &live},
            {addSession, sessionRow()},
        };
        if (!batch(steps, err)) {
            ErrorState e;
            if (!gone() && pq().PQtransactionStatus(c_) != PQTRANS_IDLE) exec("ROLLBACK", e);
            return false;
        }
        schema_ = sc.count() ? QString::fromUtf8(sc.at(0, 0).b) : QString();
        // Another live session whose token has the same lock key: a token
        // of another key, and the row under it.
        while (!(live.count() && live.at(0, 0).i)) {
            if (!exec("DELETE FROM " + s + " WHERE owner=?", {SqlVal::of(owner_.toUtf8())}, nullptr, err)) return false;
            owner_ = newOwnerToken();
            if (!exec("SELECT pg_try_advisory_lock(?)", {SqlVal::of(liveKey(owner_))}, &live, err)) return false;
            if (live.count() && live.at(0, 0).i && !exec(addSession, sessionRow(), nullptr, err)) return false;
        }
        return true;
    }

    bool exec(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) override {
        // A statement prepared before goes alone; anything else (its first
        // use, or writes waiting to go) goes in one pipeline.
        auto it = names_.find(sql);
        if (it == names_.end() || !pending_.empty()) {
            std::vector<Batched> one(1);
            one[0].sql = sql;
            one[0].params = params;
            one[0].rows = rows;
            return batch(one, err);
        }
        PGresult* r = runPrepared(sql, it->second, params);
        bool ok = take(r, rows, err);
        pq().PQclear(r);
        return ok;
    }

    // A statement prepared before, alone, with its records taken straight
    // from the result; anything else goes the generic way.
    bool execRecords(const std::string& sql, const Params& params, Records& into, ErrorState& err) override {
        auto it = names_.find(sql);
        if (it == names_.end() || !pending_.empty()) return Connection::execRecords(sql, params, into, err);
        PGresult* r = runPrepared(sql, it->second, params);
        bool ok = check(r, err);
        if (ok) {
            takeRecords(r, into);
            countChanges(r);
        }
        pq().PQclear(r);
        return ok;
    }

    // The rows of a query of the layer's select list, appended to `into`.
    static void takeRecords(PGresult* r, Records& into) {
        const int nr = pq().PQntuples(r);
        for (int i = 0; i < nr; ++i) {
            SqlVal id, ver;
            cell(r, i, 0, id);
            cell(r, i, 1, ver);
            const size_t at = into.add(id.i, ver.i, pq().PQgetvalue(r, i, 2), size_t(pq().PQgetlength(r, i, 2)));
            for (size_t m = 0; m < into.memoCount(); ++m) {
                QByteArray& v = into.memo(at, m);
                const int col = 3 + int(m);
                if (pq().PQgetisnull(r, i, col)) {
                    if (!v.isNull()) v = QByteArray();
                    continue;
                }
                bytesInto(r, i, col, v);
            }
        }
    }

    // A statement prepared before, sent alone.
    PGresult* runPrepared(const std::string& sql, const std::string& name, const Params& params) {
        settleAhead();
        sent(sql, params, false);
        if (!isRead(sql)) ++writesSent_;
        Bound b(params);
        return pq().PQexecPrepared(c_, name.c_str(), int(params.size()), b.values.data(), b.lengths.data(), b.formats.data(), 1);
    }

    void countChanges(PGresult* r) {
        const char* n = pq().PQcmdTuples(r);
        changes_ = (n && *n) ? std::atoll(n) : 0;
    }

    // A byte value into b, its storage kept when it is large enough.
    static void bytesInto(PGresult* r, int row, int col, QByteArray& b) {
        const int len = pq().PQgetlength(r, row, col);
        b.resize(len);
        if (len) std::memcpy(b.data(), pq().PQgetvalue(r, row, col), size_t(len));
    }

    // Every step is sent at once: prepared where it is worth keeping, as an
    // unnamed statement otherwise; one sync, so one round trip.
    bool batch(std::vector<Batched>& items, ErrorState& err) override {
        settleAhead();
        if (std::none_of(items.begin(), items.end(), [](const Batched& b) { return b.copy; })) {
            Pipeline pl;
            if (!sendPipeline(pl, items, err)) return false;
            return receivePipeline(pl, items, nullptr, err);
        }
        // A copy cannot go in a pipeline: the statements before it go in
        // one, then the copy, and so on, stopping at the first failure.
        for (size_t i = 0; i < items.size();) {
            if (items[i].copy) {
                if (!pending_.empty()) flushLater();
                if (!copyIn(items[i], err)) return false;
                ++i;
                continue;
            }
            size_t j = i;
            while (j < items.size() && !items[j].copy) ++j;
            std::vector<Batched> part(std::make_move_iterator(items.begin() + ptrdiff_t(i)),
                                      std::make_move_iterator(items.begin() + ptrdiff_t(j)));
            Pipeline pl;
            const bool ok = sendPipeline(pl, part, err) && receivePipeline(pl, part, nullptr, err);
            std::move(part.begin(), part.end(), items.begin() + ptrdiff_t(i));
            if (!ok) return false;
            i = j;
        }
        return true;
    }

    // The rows in the server's binary copy form: a header, each row's
    // values (a length, then the bytes: an integer as eight bytes, most
    // significant first), and a trailer.  An insert whose values are not
    // parameters and integer constants, or a column whose rows' values are
    // not all of one kind, goes by statements.
    bool copyRows(const std::string& one, size_t rows, Params& values, Batched& out) override {
        const size_t open = one.find(" ("), at = one.rfind(") VALUES (");
        if (one.rfind("INSERT INTO ", 0) != 0 || open == std::string::npos || at == std::string::npos || at < open ||
            one.back() != ')' || rows == 0)
            return false;
        // Each value of a row: the parameter it takes (its place among the
        // row's), or an integer constant.
        struct Item {
            int param = -1;
            int64_t constant = 0;
        };
        std::vector<Item> items;
        int width = 0;
        for (size_t from = at + 10; from < one.size();) {
            size_t to = one.find(',', from);
            if (to == std::string::npos) to = one.size() - 1;
            const std::string item = one.substr(from, to - from);
            Item it;
            if (item == "?") {
                it.param = width++;
            } else {
                bool ok = false;
                it.constant = QByteArray::fromStdString(item).toLongLong(&ok);
                if (!ok) return false;
            }
            items.push_back(it);
            from = to + 1;
        }
        const size_t w = size_t(width);
        if (values.size() != rows * w) return false;
        std::vector<SqlVal::Kind> kinds(w, SqlVal::Null);
        size_t size = 11 + 8 + 2;
        for (size_t r = 0; r < rows; ++r) {
            size += 2 + 12 * (items.size() - w);
            for (size_t j = 0; j < w; ++j) {
                const SqlVal& v = values[r * w + j];
                if (v.kind == SqlVal::Null) {
                    size += 4;
                    continue;
                }
                if (kinds[j] != SqlVal::Null && kinds[j] != v.kind) return false;
                kinds[j] = v.kind;
                size += 4 + (v.kind == SqlVal::Int ? 8 : size_t(v.b.size()));
            }
        }
        QByteArray data(qsizetype(size), Qt::Uninitialized);
        char* p = data.data();
        auto put = [&p](uint64_t v, int bytes) {
            for (int b = bytes - 1; b >= 0; --b) *p++ = char(v >> (8 * b));
        };
        std::memcpy(p, "PGCOPY\n\377\r\n\0", 11);
        p += 11;
        put(0, 4);  // flags
        put(0, 4);  // header extension
        for (size_t r = 0; r < rows; ++r) {
            put(items.size(), 2);
            for (const Item& it : items) {
                if (it.param < 0) {
                    put(8, 4);
                    put(uint64_t(it.constant), 8);
                    continue;
                }
                const SqlVal& v = values[r * w + size_t(it.param)];
                if (v.kind == SqlVal::Null) {
                    put(uint32_t(-1), 4);
                } else if (v.kind == SqlVal::Int) {
                    put(8, 4);
                    put(uint64_t(v.i), 8);
                } else {
                    put(uint64_t(v.b.size()), 4);
                    if (!v.b.isEmpty()) std::memcpy(p, v.b.constData(), size_t(v.b.size()));
                    p += v.b.size();
                }
            }
        }
        put(uint16_t(-1), 2);  // trailer
        out.sql = "COPY " + one.substr(12, at + 1 - 12) + " FROM STDIN (FORMAT binary)";
        out.params.clear();
        out.params.push_back(SqlVal::of(std::move(data)));
        out.copy = true;
        out.changed = 0;
        values.clear();
        return true;
    }

    // One copy of rows: its statement, the rows, their end, and the answer.
    bool copyIn(Batched& b, ErrorState& err) {
        roundTrip();
        note(b.sql, b.params, b.meta);
        ++writesSent_;
        b.changed = 0;
        bool ok = pq().PQsendQueryParams(c_, b.sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 1) == 1;
        PGresult* r = ok ? pq().PQgetResult(c_) : nullptr;
        ok = r && pq().PQresultStatus(r) == PGRES_COPY_IN;
        if (ok) {
            pq().PQclear(r);
            const QByteArray& data = b.params.front().b;
            ok = pq().PQputCopyData(c_, data.constData(), int(data.size())) == 1;
            ok = pq().PQputCopyEnd(c_, ok ? nullptr : "not sent") == 1 && ok;
            r = pq().PQgetResult(c_);
        }
        // The copy's own answer (or the failure that came instead).
        if (!take(r, nullptr, err)) ok = false;
        if (r) pq().PQclear(r);
        while ((r = pq().PQgetResult(c_))) pq().PQclear(r);
        if (gone()) {
            lost(err);
            ok = false;
        }
        if (ok) b.changed = changes_;
        if (listening_) takeNotices(false);
        return ok;
    }

    // Steps sent and not yet answered: the writes that went ahead of the
    // caller's steps (the first `ahead`), then the caller's.
    struct Pipeline {
        std::vector<Batched> steps;
        std::vector<char> preparedHere;
        size_t ahead = 0;
        size_t recordsStep = SIZE_MAX;  // the step whose rows are records
    };

    // Sends the steps in pipeline mode and the sync after them; on failure
    // the items are given back.
    bool sendPipeline(Pipeline& pl, std::vector<Batched>& items, ErrorState& err) {
        pl.steps = std::move(pending_);
        pending_.clear();
        pl.ahead = pl.steps.size();
        for (auto& b : items) pl.steps.push_back(std::move(b));
        pl.preparedHere.assign(pl.steps.size(), 0);
        if (!pq().PQenterPipelineMode(c_)) {
            for (size_t i = pl.ahead; i < pl.steps.size(); ++i) items[i - pl.ahead] = std::move(pl.steps[i]);
            if (gone()) lost(err);
            else setEngineError(err, 0, QString::fromUtf8(pq().PQerrorMessage(c_)).trimmed());
            return false;
        }
        roundTrip();
        for (size_t i = 0; i < pl.steps.size(); ++i) {
            const Batched& st = pl.steps[i];
            note(st.sql, st.params, st.meta);
            if (!isRead(st.sql) && !st.meta) ++writesSent_;
            Bound b(st.params);
            auto it = names_.find(st.sql);
            if (it != names_.end()) {
                pq().PQsendQueryPrepared(c_, it->second.c_str(), int(st.params.size()), b.values.data(), b.lengths.data(),
                                         b.formats.data(), 1);
                continue;
            }
            std::vector<Oid> types;
            std::string text = numbered(st.sql, st.params, types);
            if (worthKeeping(st.sql)) {
                std::string name = "q" + std::to_string(++prepared_);
                pq().PQsendPrepare(c_, name.c_str(), text.c_str(), int(types.size()), types.data());
                pq().PQsendQueryPrepared(c_, name.c_str(), int(st.params.size()), b.values.data(), b.lengths.data(),
                                         b.formats.data(), 1);
                pl.preparedHere[i] = 1;
                names_.emplace(st.sql, name);
            } else {
                pq().PQsendQueryParams(c_, text.c_str(), int(types.size()), types.data(), b.values.data(), b.lengths.data(),
                                       b.formats.data(), 1);
            }
        }
        pq().PQpipelineSync(c_);
        return true;
    }

    // The answers of a pipeline sent, step by step (the records step's into
    // `records`); the caller's steps go back into items with their results.
    bool receivePipeline(Pipeline& pl, std::vector<Batched>& items, Records* records, ErrorState& err) {
        bool ok = true;
        for (size_t i = 0; i < pl.steps.size(); ++i) {
            ErrorState e;
            bool parsed = true;
            if (pl.preparedHere[i]) {
                PGresult* r = pq().PQgetResult(c_);
                parsed = check(r, e);
                if (!parsed) names_.erase(pl.steps[i].sql);
                pq().PQclear(r);
                while ((r = pq().PQgetResult(c_))) pq().PQclear(r);
            }
            PGresult* r = pq().PQgetResult(c_);
            ErrorState ran;
            bool good;
            if (i == pl.recordsStep && records) {
                good = check(r, ran) && parsed;
                if (good) {
                    takeRecords(r, *records);
                    countChanges(r);
                }
            } else {
                good = take(r, pl.steps[i].rows, ran) && parsed;
            }
            pl.steps[i].changed = changes_;
            if (parsed) e = ran;
            pq().PQclear(r);
            while ((r = pq().PQgetResult(c_))) pq().PQclear(r);
            // Writes that went ahead report nothing; the caller's steps do.
            if (!good && i >= pl.ahead && ok) {
                ok = false;
                err = e;
            }
        }
        PGresult* r;
        while ((r = pq().PQgetResult(c_))) {
            const bool sync = pq().PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            pq().PQclear(r);
            if (sync) break;
        }
        pq().PQexitPipelineMode(c_);
        if (gone()) {
            lost(err);
            ok = false;
        }
        // The server's notices that came with the answers are taken, so
        // that they do not pile up while nobody reads ahead.
        if (listening_) takeNotices(false);
        // The caller's steps go back with their results; changes() is the
        // last one's.
        for (size_t i = pl.ahead; i < pl.steps.size(); ++i) items[i - pl.ahead] = std::move(pl.steps[i]);
        if (!items.empty()) changes_ = items.back().changed;
        return ok;
    }

    static bool isRead(const std::string& sql) { return sql.rfind("SELECT", 0) == 0; }

    // ---- reads ahead
    //
    // The server tells a connection that listens of each committed change
    // of a table that has the trigger (tellsChanges): a notice on the
    // channel _told whose text is the table's schema and name.  A read sent
    // ahead is kept while no notice of its table came after it was sent;
    // one that came before it was sent is of a commit the read sees.
    bool sendAhead(const AheadRead& read, uint64_t& ticket, ErrorState& err) override {
        settleAhead();
        if (gone() || inTx_ || pq().PQtransactionStatus(c_) != PQTRANS_IDLE) return false;
        // What came in and was not read yet is read after: a notice of a
        // commit the read sees then only costs the read.
        takeNotices(false);
        ahead_ = Ahead_{};
        // Numbered across the process: a window that took the program's new
        // connection after a lost one never finds its old number there.
        static std::atomic<uint64_t> tickets{0};
        ahead_.ticket = ++tickets;
        ahead_.mark = noticeSeq_;
        ahead_.table = schema_.toStdString() + "." + read.table;
        ahead_.records.shape(read.imageSize, read.memoCount);
        ahead_.items.clear();
        if (!listening_) {
            ahead_.listenStep = ahead_.items.size();
            ahead_.items.push_back({"LISTEN _told", {}});
        }
        if (read.askTold) {
            ahead_.toldStep = ahead_.items.size();
            ahead_.items.push_back(
                {"SELECT 1 FROM pg_trigger g JOIN pg_class r ON r.oid = g.tgrelid JOIN pg_namespace n "
                 "ON n.oid = r.relnamespace WHERE n.nspname = current_schema() AND r.relname = ? "
                 "AND g.tgname = '_told'",
                 {SqlVal::of(QByteArray::fromStdString(read.table))},
                 &ahead_.told});
        }
        const size_t recordsAt = ahead_.items.size();
        ahead_.items.push_back({read.sql, read.params});
        if (!sendPipeline(ahead_.pl, ahead_.items, err)) {
            ahead_ = Ahead_{};
            return false;
        }
        ahead_.pl.recordsStep = ahead_.pl.ahead + recordsAt;
        ahead_.writes = writesSent_;
        if (ahead_.listenStep != SIZE_MAX) listening_ = true;
        ahead_.pending = true;
        ticket = ahead_.ticket;
        return true;
    }

    Ahead takeAhead(uint64_t ticket, Records& into, ErrorState& err) override {
        if (ticket == 0 || ticket != ahead_.ticket) return Ahead::Stale;
        settleAhead();
        ahead_.ticket = 0;
        if (!ahead_.ok) {
            err = ahead_.err;
            return Ahead::Failed;
        }
        if (ahead_.toldStep != SIZE_MAX && ahead_.told.count() == 0) return Ahead::Untold;
        // Inside a transaction the server keeps its notices until it ends.
        if (inTx_ || pq().PQtransactionStatus(c_) != PQTRANS_IDLE || !listening_) return Ahead::Stale;
        // A write of this connection's own since: its notice may still be
        // on the way.
        if (writesSent_ != ahead_.writes) return Ahead::Stale;
        takeNotices(true);
        auto it = toldAt_.find(ahead_.table);
        if (it != toldAt_.end() && it->second > ahead_.mark) return Ahead::Stale;
        std::swap(into, ahead_.records);
        return Ahead::Taken;
    }

    bool tellsChanges(const std::string& table, ErrorState& err) override {
        settleAhead();
        if (gone() || inTx_ || pq().PQtransactionStatus(c_) != PQTRANS_IDLE) return false;
        // The trigger waits for no writer long: the table's writers would
        // queue behind it.
        std::vector<Batched> steps = {
            {"BEGIN", {}},
            {"SET LOCAL lock_timeout = '200ms'", {}},
            // Made once per schema, by whoever comes first; another user's
            // is taken as it is.
            {"DO $do$BEGIN IF to_regprocedure('_told()') IS NULL THEN "
             "CREATE FUNCTION _told() RETURNS trigger LANGUAGE plpgsql AS "
             "$f$BEGIN PERFORM pg_notify('_told', TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME); RETURN NULL; END$f$; "
             "END IF; END$do$",
             {}},
            {"CREATE TRIGGER _told AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON " + quoteIdent(table) +
                 " FOR EACH STATEMENT EXECUTE FUNCTION _told()",
             {}},
            {"COMMIT", {}}};
        const bool ok = batch(steps, err);
        if (!ok) {
            ErrorState e;
            if (!gone() && pq().PQtransactionStatus(c_) != PQTRANS_IDLE) exec("ROLLBACK", e);
        }
        return ok;
    }

    bool watchChanges(const std::string& table, ErrorState& err) override {
        settleAhead();
        if (gone() || inTx_ || pq().PQtransactionStatus(c_) != PQTRANS_IDLE) return false;
        if (watched_.count(table)) return true;
        if (!listening_) {
            if (!exec("LISTEN _told", err)) return false;
            listening_ = true;
        }
        Rows r;
        if (!exec("SELECT 1 FROM pg_trigger g JOIN pg_class r ON r.oid = g.tgrelid JOIN pg_namespace n "
                  "ON n.oid = r.relnamespace WHERE n.nspname = current_schema() AND r.relname = ? "
                  "AND g.tgname = '_told'",
                  {SqlVal::of(QByteArray::fromStdString(table))}, &r, err))
            return false;
        if (r.count() == 0 && !tellsChanges(table, err)) return false;
        watched_.insert(table);
        return true;
    }

    uint64_t toldOf(const std::string& table) override {
        auto it = toldAt_.find(schema_.toStdString() + "." + table);
        return it == toldAt_.end() ? 0 : it->second;
    }

    int listenSocket() const override { return listening_ && !gone() ? pq().PQsocket(c_) : -1; }
    void takeIn() override {
        settleAhead();
        takeNotices(true);
    }

    uint64_t changesTold() override {
        settleAhead();
        takeNotices(true);
        return noticeSeq_;
    }

    // The answers of the read sent ahead, taken in before anything else
    // runs on the connection.
    void settleAhead() {
        if (!ahead_.pending) return;
        ahead_.pending = false;
        ahead_.ok = receivePipeline(ahead_.pl, ahead_.items, &ahead_.records, ahead_.err);
        if (ahead_.listenStep != SIZE_MAX && !ahead_.ok) listening_ = false;
    }

    // The notices the server sent, read from what has come in (`input`) or
    // from what libpq holds already.
    void takeNotices(bool input) {
        if (!listening_) return;
        if (input) pq().PQconsumeInput(c_);
        while (PGnotify* n = pq().PQnotifies(c_)) {
            ++noticeSeq_;
            if (n->extra) toldAt_[n->extra] = noticeSeq_;
            pq().PQfreemem(n);
        }
    }

    void later(const std::string& sql, Params params) override {
        Batched b;
        b.sql = sql;
        b.params = std::move(params);
        b.meta = true;
        pending_.push_back(std::move(b));
    }

    void flushLater() override {
        if (pending_.empty() || gone()) return;
        std::vector<Batched> none;
        ErrorState e;
        batch(none, e);
    }

    int64_t changes() const override { return changes_; }
    // The session is gone: the server said it ends it (a terminated
    // backend, a shutdown), or libpq found the socket closed.  The first
    // may come as an error result while the socket is still open.
    bool gone() const { return lost_ || pq().PQstatus(c_) != CONNECTION_OK || pq().PQsocket(c_) < 0; }
    // A read sent ahead keeps the session busy until its answers are taken.
    bool usable() const override { return !gone() && (ahead_.pending ? !inTx_ : pq().PQtransactionStatus(c_) == PQTRANS_IDLE); }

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
        // A number of ours, not user text.
        std::vector<Batched> steps = {{"BEGIN", {}},
                                      {"SET LOCAL lock_timeout = '" + std::to_string(std::max(1, timeoutSec)) + "s'", {}}};
        if (!batch(steps, err)) {
            ErrorState e;
            if (!gone() && pq().PQtransactionStatus(c_) != PQTRANS_IDLE) exec("ROLLBACK", e);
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
        // Still in the transaction while it commits: a session lost on the
        // way says the changes went with it.
        const bool ok = exec("COMMIT", err);
        inTx_ = false;
        if (!ok) {
            ErrorState e;
            if (!gone()) exec("ROLLBACK", e);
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
    // keeps the rest of it.  Savepoint, statement and release go in one
    // round trip; a failure costs one more to roll back to the savepoint.
    bool execGuarded(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) override {
        if (!inTx_) return exec(sql, params, rows, err);
        std::vector<Batched> steps = {{"SAVEPOINT st_write", {}}, {sql, params, rows}, {"RELEASE SAVEPOINT st_write", {}}};
        const bool ok = batch(steps, err);
        // The rows changed are those of the statement, not of the release.
        const int64_t changed = steps[1].changed;
        if (!ok && !gone()) {
            ErrorState e;
            std::vector<Batched> undo = {{"ROLLBACK TO SAVEPOINT st_write", {}}, {"RELEASE SAVEPOINT st_write", {}}};
            batch(undo, e);
        }
        changes_ = changed;
        return ok;
    }

    // The advisory locks belong to the session, which every holder sharing
    // it owns alike: which holder took each is kept here, and another
    // holder is kept out as another session is.
    bool holdAs(const QString& owner, const QString& table, int64_t id, int waitSec, ErrorState& err) override {
        const std::pair<QString, int64_t> key{table, id};
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(0, waitSec));
        const Params keys{SqlVal::of(lockKey(table)), SqlVal::of(int64_t(int32_t(id)))};
        for (;;) {
            auto it = holders_.find(key);
            if (it != holders_.end() && it->second == owner) return true;
            if (it == holders_.end()) {
                // Held by another program, or free: the wait is the
                // server's, in the order the stations came, and ends as the
                // holder lets go; stations that each hold a counter or a
                // blank for a few milliseconds then take it in turn instead
                // of the ones that happen to look again first.  Inside a
                // transaction a wait that runs out would end it: there the
                // hold is tried.
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
                if (left.count() > 0 && !inTx_) return queuedHold(key, owner, keys, left, err);
                Rows r;
                if (!exec("SELECT pg_try_advisory_lock(CAST(? AS integer), CAST(? AS integer))", keys, &r, err)) return false;
                if (r.count() && r.at(0, 0).i) {
                    holders_[key] = owner;
                    return true;
                }
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                setError(err, E_HELD);
                return false;
            }
            // Held by another window of this program, on this connection.
            QThread::msleep(50);
        }
    }

    // The hold waited for on the server for at most `left`, the session's
    // lock time-out put back in the same round trip once it is taken.
    bool queuedHold(const std::pair<QString, int64_t>& key, const QString& owner, const Params& keys,
                    std::chrono::milliseconds left, ErrorState& err) {
        const Params back{SqlVal::of(lockTimeout_)};
        std::vector<Batched> steps = {
            {"SELECT set_config('lock_timeout', ?, false)", {SqlVal::of(QByteArray::number(qint64(left.count())) + "ms")}},
            {"SELECT pg_advisory_lock(CAST(? AS integer), CAST(? AS integer))", keys},
            {"SELECT set_config('lock_timeout', ?, false)", back}};
        ErrorState e;
        if (!batch(steps, e)) {
            if (!exec("SELECT set_config('lock_timeout', ?, false)", back, nullptr, err)) return false;
            if (e.code != E_LOCKED) {
                err = e;
                return false;
            }
            setError(err, E_HELD);
            return false;
        }
        holders_[key] = owner;
        return true;
    }

    void releaseAs(const QString& owner, const QString& table, int64_t id) override {
        auto it = holders_.find({table, id});
        if (it == holders_.end() || it->second != owner) return;
        holders_.erase(it);
        ErrorState e;
        exec("SELECT pg_advisory_unlock(CAST(? AS integer), CAST(? AS integer))",
             {SqlVal::of(lockKey(table)), SqlVal::of(int64_t(int32_t(id)))}, nullptr, e);
    }

    // One by one, in one round trip: the session's own liveness lock stays.
    void releaseAllAs(const QString& owner, const std::set<std::pair<QString, int64_t>>& held) override {
        std::vector<Batched> steps;
        for (const auto& key : held) {
            auto it = holders_.find(key);
            if (it == holders_.end() || it->second != owner) continue;
            holders_.erase(it);
            steps.push_back({"SELECT pg_advisory_unlock(CAST(? AS integer), CAST(? AS integer))",
                             {SqlVal::of(lockKey(key.first)), SqlVal::of(int64_t(int32_t(key.second)))}});
        }
        ErrorState e;
        if (!steps.empty()) batch(steps, e);
    }

    bool heldByOtherThan(const QString& owner, const QString& table, int64_t id, ErrorState& err) override {
        if (auto it = holders_.find({table, id}); it != holders_.end()) return it->second != owner;
        Rows r;
        if (!exec("SELECT CASE WHEN pg_try_advisory_lock(CAST(? AS integer), CAST(? AS integer)) "
                  "THEN NOT pg_advisory_unlock(CAST(? AS integer), CAST(? AS integer)) ELSE true END",
                  {SqlVal::of(lockKey(table)), SqlVal::of(int64_t(int32_t(id))), SqlVal::of(lockKey(table)),
                   SqlVal::of(int64_t(int32_t(id)))},
                  &r, err))
            return false;
        return r.count() && r.at(0, 0).i;
    }

    // The record's hold key tried by the write itself: it fails while
    // another session holds the record.  The key is let go at once: a lock
    // kept per row written would fill the server's lock table in a
    // transaction of some thousand writes ("out of shared memory"); a write
    // that waits for the row's lock (another station's transaction locks the
    // rows it reads) would keep the record looking held to that very
    // station, whose own write of it would then fail; and the row's own
    // lock, kept until the write commits, already makes a later holder's
    // write wait and then find the record changed (89).
    // Another holder of this session is refused without asking.
    std::string notHeldByOtherThan(const QString& owner, const QString& table, int64_t id, Params& ps) override {
        if (auto it = holders_.find({table, id}); it != holders_.end()) return it->second == owner ? "" : " AND 1=0";
        const SqlVal k1 = SqlVal::of(int64_t(lockKey(table))), k2 = SqlVal::of(int64_t(int32_t(id)));
        ps.push_back(k1);
        ps.push_back(k2);
        ps.push_back(k1);
        ps.push_back(k2);
        return " AND CASE WHEN pg_try_advisory_lock(CAST(? AS integer), CAST(? AS integer)) "
               "THEN pg_advisory_unlock(CAST(? AS integer), CAST(? AS integer)) ELSE false END";
    }

    // While no other session holds a record of the table (asked once, as
    // the statement starts) every row passes; otherwise each row's hold key
    // is tried and let go again as the statement meets the row (the key of
    // a record id as the single write takes it: its low 32 bits).  The
    // records another holder of this session holds are left out without
    // asking.
    std::string rowsNotHeldByOtherThan(const QString& owner, const QString& table, Params& ps) override {
        std::string others;
        for (const auto& [key, who] : holders_)
            if (key.first == table && who != owner) others += (others.empty() ? "" : ",") + std::to_string(key.second);
        const SqlVal k = SqlVal::of(int64_t(lockKey(table)));
        ps.push_back(k);
        ps.push_back(k);
        ps.push_back(k);
        const std::string id = "CAST((_id + 2147483648) % 4294967296 - 2147483648 AS integer)";
        const std::string none =
            "NOT EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND objsubid = 2 AND "
            "classid = CAST(CAST(? AS integer) AS oid) AND pid <> pg_backend_pid())";
        std::string cond = "(" + none + " OR CASE WHEN pg_try_advisory_lock(CAST(? AS integer), " + id +
                           ") THEN pg_advisory_unlock(CAST(? AS integer), " + id + ") ELSE false END)";
        return others.empty() ? cond : "_id NOT IN (" + others + ") AND " + cond;
    }

    // Alive while its session holds its own lock: a test that needs no
    // privilege to see other roles' sessions.
    bool ownerAlive(const QString& owner) override {
        if (ownOwner(owner)) return true;
        Rows r;
        ErrorState e;
        const int64_t key = liveKey(stationOf(owner));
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
        if (!exec(tableExistsSql(), {SqlVal::of(QByteArray::fromStdString(name))}, &r, err)) return false;
        return r.count() > 0;
    }
    std::string tableExistsSql() const override {
        return "SELECT 1 FROM pg_tables WHERE schemaname = current_schema() AND tablename = ?";
    }

private:
    // Parameters in libpq's binary form, kept while the call uses them.
    struct Bound {
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        std::vector<char> ints;
        explicit Bound(const Params& params)
            : values(params.size()), lengths(params.size()), formats(params.size(), 1), ints(params.size() * 8) {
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
        }
    };

    // '?' placeholders become $1, $2, ...; the storage layer's SQL has no
    // '?' inside literals.  Integer parameters are sent as int8; byte
    // strings take the type their place in the statement gives them (text
    // or bytea, both sent raw).
    static std::string numbered(const std::string& sql, const Params& params, std::vector<Oid>& types) {
        std::string text;
        int n = 0;
        for (char c : sql) {
            if (c == '?') text += "$" + std::to_string(++n);
            else text += c;
        }
        types.assign(size_t(n), 0);
        for (size_t i = 0; i < params.size() && i < types.size(); ++i)
            if (params[i].kind == SqlVal::Int) types[i] = kInt8Oid;
        return text;
    }

    // Statements used again and again are prepared once per session; DDL,
    // locks and settings (their text carries names and numbers of ours) go
    // unnamed, and so does everything once the cache is full.
    bool worthKeeping(const std::string& sql) const {
        for (const char* w : {"CREATE", "DROP", "ALTER", "LOCK", "SET ", "LISTEN", "DO "})
            if (sql.rfind(w, 0) == 0) return false;
        return names_.size() < 1000;
    }

    // The result of a statement into rows and the count of rows changed.
    bool take(PGresult* r, Rows* rows, ErrorState& err) {
        bool ok = check(r, err);
        if (ok && rows) {
            // The cells are written over in place, so a walk that reads page
            // after page into the same rows allocates nothing.
            const int nr = pq().PQntuples(r), nc = pq().PQnfields(r);
            const size_t n = size_t(nr) * size_t(nc);
            rows->columns = nc;
            if (rows->cells.size() < n) rows->cells.resize(n);
            size_t k = 0;
            for (int i = 0; i < nr; ++i)
                for (int c = 0; c < nc; ++c) cell(r, i, c, rows->cells[k++]);
            rows->rows = size_t(nr);
        }
        if (ok) countChanges(r);
        return ok;
    }

    // The loss is told in the clerk's words, naming the server, in the
    // error's own text as well: every warning shows it, not the engine's
    // "server closed the connection".  Whoever keeps the connection takes a
    // new one for the next operation.
    void lost(ErrorState& err) {
        lost_ = true;
        QString text = QStringLiteral("Nutrūko ryšys su duomenų bazės serveriu ") + server() + QLatin1Char('.');
        if (inTx_) text += QStringLiteral(" Nebaigti pakeitimai atšaukti.");
        setEngineError(err, 8006, text);
        err.text = text.left(255);
        // Statements prepared on the lost session are gone with it.
        names_.clear();
        holders_.clear();
        inTx_ = false;
    }

    bool check(PGresult* r, ErrorState& err) {
        ExecStatusType s = r ? pq().PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return true;
        if (gone()) {
            lost(err);
            return false;
        }
        const char* state = r ? pq().PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        if (endsSession(state)) {
            lost(err);
            return false;
        }
        QString msg = QString::fromUtf8(r ? pq().PQresultErrorMessage(r) : pq().PQerrorMessage(c_)).trimmed();
        std::string code = state ? state : "";
        if (code == "23505") setError(err, E_DUPLICATE, msg);
        else if (code == "53100") setDiskFull(err, 0, QStringLiteral("serveris ") + QString::fromUtf8(pq().PQhost(c_)), msg);
        else if (code == "55P03" || code == "40P01" || code == "40001" || code == "57014") setError(err, E_LOCKED, msg);
        else setEngineError(err, 0, msg);
        return false;
    }

    static void cell(PGresult* r, int row, int col, SqlVal& v) {
        v.i = 0;
        if (pq().PQgetisnull(r, row, col)) {
            v.kind = SqlVal::Null;
        } else {
            const char* p = pq().PQgetvalue(r, row, col);
            v.kind = SqlVal::Int;
            switch (pq().PQftype(r, col)) {
                case kInt8Oid: v.i = readBigEndian(p, 8); break;
                case kInt4Oid: v.i = readBigEndian(p, 4); break;
                case kInt2Oid: v.i = readBigEndian(p, 2); break;
                case kBoolOid: v.i = int64_t(p[0] != 0); break;
                case kByteaOid:
                default:
                    v.kind = SqlVal::Bytes;
                    bytesInto(r, row, col, v.b);
                    return;
            }
        }
        if (!v.b.isNull()) v.b = QByteArray();
    }

    static bool endsSession(const char* state) {
        if (!state) return false;
        const std::string s = state;
        return s.rfind("08", 0) == 0 || s == "57P01" || s == "57P02" || s == "57P03";
    }

    // The server as the connection names it: its host (or socket folder)
    // and, when not the default, its port.
    QString server() const {
        QString host = QString::fromUtf8(pq().PQhost(c_));
        const QString port = QString::fromUtf8(pq().PQport(c_));
        if (host.isEmpty()) host = QStringLiteral("localhost");
        if (!port.isEmpty() && port != QLatin1String("5432")) host += QLatin1Char(':') + port;
        return host;
    }

    PGconn* c_;
    bool lost_ = false;
    int32_t lockKey(const QString& table) const { return tableKey(schema_ + QLatin1Char('.') + table); }

    int64_t changes_ = 0;
    int prepared_ = 0;
    QString schema_;
    std::unordered_map<std::string, std::string> names_, inserts_;
    std::map<std::pair<QString, int64_t>, QString> holders_;
    QByteArray lockTimeout_;  // the session's lock time-out, as set up
    std::vector<Batched> pending_;

    // The read sent ahead (at most one at a time).
    struct Ahead_ {
        uint64_t ticket = 0;   // 0: none to give (its answers may still be due)
        bool pending = false;  // answers still to be taken in
        bool ok = true;
        ErrorState err;
        Pipeline pl;
        std::vector<Batched> items;
        Records records;
        Rows told;
        size_t listenStep = SIZE_MAX, toldStep = SIZE_MAX;
        std::string table;  // as the notices name it
        uint64_t mark = 0;  // the last notice taken before it was sent
        uint64_t writes = 0;
    } ahead_;
    uint64_t noticeSeq_ = 0, writesSent_ = 0;
    bool listening_ = false;
    std::unordered_map<std::string, uint64_t> toldAt_;  // table -> its last notice
    std::set<std::string> watched_;                     // tables watchChanges() made tell
};

}  // namespace

bool pgSessionLost(const Connection& c) {
    auto* pg = dynamic_cast<const PgConnection*>(&c);
    return pg && pg->gone();
}

std::unique_ptr<Connection> connectPostgres(const ConnectOptions& opt, ErrorState& err) {
    QByteArray ci = opt.conninfo.toUtf8();
    // A server that does not answer is given up after the connect time-out;
    // a time-out in the connection string itself comes after and wins.
    QByteArray timeout = QByteArray::number(std::max(2, opt.connectTimeoutSec));
    QByteArray app = opt.applicationName.left(63).toUtf8();
    const char* keys[] = {"connect_timeout", "fallback_application_name", "dbname", nullptr};
    const char* values[] = {timeout.constData(), app.constData(), ci.constData(), nullptr};
    PGconn* c = pq().PQconnectdbParams(keys, values, 1);
    if (!c || pq().PQstatus(c) != CONNECTION_OK) {
        const QString text = c ? QString::fromUtf8(pq().PQerrorMessage(c)).trimmed() : QStringLiteral("no memory");
        // A full server is told in the clerk's words, with what to do; a
        // program without a connection cannot ask how full it is.
        if (serverFullText(text)) {
            QString host = c ? QString::fromUtf8(pq().PQhost(c)) : QString();
            if (host.isEmpty()) host = QStringLiteral("localhost");
            setEngineError(err, kServerFull, serverFullMessage(host));
        } else {
            setEngineError(err, 8001, text);
        }
        if (c) pq().PQfinish(c);
        return nullptr;
    }
    pq().PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
    auto conn = std::make_unique<PgConnection>(c);
    if (!conn->setup(opt, err)) return nullptr;
    return conn;
}

}  // namespace st::impl
