// A table's writes: add, put and delete (the hold test and the watch a
// condition of the statement itself), the duplicate test, streamed writes
// committed in slices.
#include "storage/context.h"
#include "storage/lookups.h"
#include "storage/table_sql.h"
#include "storage/window_conn.h"

#include <QThread>

#include <algorithm>

namespace st {

using namespace sql;

namespace {
// How long a write waits to take again the hold a lost session took with
// it: another station's one-row write is over by then.
constexpr int kHoldAgainSeconds = 2;
}  // namespace

void Table::stream() {
    ST_GUARD;
    if (!s_->open || s_->streaming || isText()) return;
    Connection* c = conn();
    ErrorState e;
    if (c && !c->inTransaction() && c->begin(30, e)) {
        s_->streaming = true;
        s_->sliceStart = std::chrono::steady_clock::now();
        s_->sliceRows = 0;
    }
}

// A streamed write commits in slices, so that another writer waits for one
// slice at most; on the embedded store, which has one writer at a time, a
// short pause after each slice lets a waiting writer in.
bool Table::streamSlice(Connection* c) {
    constexpr auto kSliceTime = std::chrono::milliseconds(100);
    constexpr int kSliceRows = 5000;
    if (++s_->sliceRows < kSliceRows && std::chrono::steady_clock::now() - s_->sliceStart < kSliceTime) return true;
    s_->streaming = false;
    if (!c->inTransaction()) return true;
    if (!c->commit(ctx_.error())) return false;
    if (c->backend() == Backend::SQLite) QThread::msleep(5);
    ErrorState e;
    if (c->begin(30, e)) {
        s_->streaming = true;
        s_->sliceStart = std::chrono::steady_clock::now();
        s_->sliceRows = 0;
    }
    return true;
}

void Table::flush() {
    ST_GUARD;
    if (!s_->streaming) return;
    s_->streaming = false;
    Connection* c = conn();
    ErrorState e;
    if (c && c->inTransaction()) c->commit(e);
}

// ---- writing

bool Table::validateBuffer() {
    const TableDecl& d = decl();
    for (size_t i = 0; i < d.fields.size(); ++i) {
        const FieldDecl& f = d.fields[i];
        if (f.type != FType::Decimal) continue;
        for (uint32_t e = 0; e < f.elements(); ++e)
            if (!bcd::isValid(s_->buf.data() + f.offset + e * f.elemSize, f.elemSize))
                return fail(E_BAD_VALUE, d.fieldLabel(int(i)));
    }
    for (size_t m = 0; m < d.memos.size(); ++m)
        if (!d.memos[m].blob && d.memos[m].maxChars && QString::fromUtf8(s_->memos[m]).size() > qsizetype(d.memos[m].maxChars))
            return fail(E_BAD_VALUE, QString::fromLatin1(d.prefix) + QLatin1Char(':') + QString::fromLatin1(d.memos[m].name));
    return true;
}

Params Table::writeParams(bool own) {
    // Unless owned, the image and the texts refer to the buffer: they are
    // bound at once.
    Plan& p = plan();
    Params ps;
    ps.reserve(1 + s_->memos.size() + p.cols.size() + 6);
    const auto* img = reinterpret_cast<const char*>(s_->buf.data());
    ps.push_back(SqlVal::of(own ? QByteArray(img, int(s_->buf.size())) : QByteArray::fromRawData(img, int(s_->buf.size()))));
    for (const auto& m : s_->memos) ps.push_back(SqlVal::of(m));
    for (const auto& col : p.cols) ps.push_back(colValue(decl(), col, s_->buf.data(), !own));
    return ps;
}

bool Table::add() {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if ((s_->mode & 0x0F) == M_READ) return fail(E_ACCESS);
    if (isText()) return textAdd();
    if (!validateBuffer() || !owedOpenRow()) return false;
    Connection* c = conn();
    if (!c) return false;
    // The write would end the walk's read under way on its connection.
    if (s_->liveOn == c) storeLive();
    if (!s_->mutex && !ctx_.sliceBefore(s_->loc.kind, s_->loc.table)) return false;
    bool ownTx = false;
    if (s_->links && !ctx_.beforeLinkedWrite(*this, true, ownTx)) return false;
    int64_t id = 0;
    const bool added = c->insert(plan().insertSql, writeParams(), id, ctx_.error());
    if (ownTx && !ctx_.afterLinkedWrite(*this, added)) return false;
    if (!added) return false;
    noteWrite(decl());
    if (!s_->mutex && !ctx_.sliceAfter()) {
        s_->rereadPage();
        return false;
    }
    s_->curId = id;
    s_->curVer = 1;
    s_->noteLinks();
    keepPage(c, Write::Add, id);
    if (s_->streaming && !streamSlice(c)) return false;
    return ok();
}

bool Table::addStatement(Connection::Batched& out) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if ((s_->mode & 0x0F) == M_READ || isText()) return fail(E_ACCESS);
    if (!validateBuffer() || !owedOpenRow()) return false;
    Plan& p = plan();
    out.sql = p.insertSql;
    out.params.clear();
    out.params.reserve(1 + s_->memos.size() + p.cols.size());
    out.params.push_back(SqlVal::of(QByteArray(reinterpret_cast<const char*>(s_->buf.data()), int(s_->buf.size()))));
    for (const auto& m : s_->memos) out.params.push_back(SqlVal::of(m));
    for (const auto& col : p.cols) out.params.push_back(colValue(decl(), col, s_->buf.data(), false));
    out.rows = nullptr;
    out.meta = false;
    out.changed = 0;
    noteWrite(decl());
    return ok();
}

bool Table::put() {
    ST_GUARD;
    return writeRow(false);
}

bool Table::del() {
    ST_GUARD;
    return writeRow(true);
}

bool Table::canWrite(bool remove, bool* mine) {
    if (!s_->open) return fail(E_NOT_OPEN);
    if ((s_->mode & 0x0F) == M_READ) return fail(E_ACCESS);
    if (isText()) return fail(E_ACCESS, QStringLiteral("lines of a text file are only added"));
    if (s_->curId == 0) return fail(E_NOT_FOUND);
    if (!remove && !validateBuffer()) return false;
    // Another window of this program holds it on the process's connection.
    const Context* holder = s_->holderOf(s_->curId);
    if (holder && holder != &ctx_) return fail(E_HELD);
    *mine = holder == &ctx_;
    return true;
}

bool Table::rowStatement(bool remove, bool mine, bool own, Connection* c, std::string& sql, Params& ps) {
    if (mine) {
        // A hold whose connection's session was lost is gone, and the record
        // may have changed since.  The hold is taken again on the new
        // connection and the write goes only as the record was read (the
        // version test below): unchanged, it goes through as if the hold
        // had stayed; changed, it fails as changed and the window reads it
        // again; held by another station meanwhile, it fails as held.
        Connection* b = bookConn();
        if (!b) return false;
        auto& holds = ctx_.local<LostSessions>().holds;
        if (auto it = holds.find({s_, s_->curId}); it != holds.end() && it->second != holdCarrier(b)) {
            if (!b->hold(QString::fromStdString(s_->loc.table), s_->curId, kHoldAgainSeconds, ctx_.error())) {
                holds.erase(it);
                std::erase_if(s_->held, [&](const TableState::Held& h) { return h.id == s_->curId; });
                return false;
            }
            it->second = holdCarrier(b);
            s_->heldOn = b;
        }
    }
    // An error left by an earlier operation (the end of a walk) must not be
    // taken for a failure of this one.
    ctx_.error().clear();
    Plan& p = plan();
    ps.clear();
    if (!remove) ps = writeParams(own);
    ps.push_back(SqlVal::of(s_->curId));
    sql = remove ? p.deleteSql : p.updateSql;
    if (s_->watched || mine) {
        sql += " AND _ver=?";
        ps.push_back(SqlVal::of(s_->curVer));
    }
    // Our own hold, whichever of our connections carries it, keeps every
    // other owner out already.
    if (!mine) sql += c->notHeldByOther(QString::fromStdString(s_->loc.table), s_->curId, ps);
    return true;
}

bool Table::putStatement(Connection::Batched& out) {
    ST_GUARD;
    bool mine = false;
    if (!canWrite(false, &mine) || !owedOpenRow()) return false;
    Connection* c = conn();
    if (!c || !rowStatement(false, mine, true, c, out.sql, out.params)) return false;
    out.sql += " RETURNING _ver";
    out.rows = nullptr;
    out.meta = false;
    out.changed = 0;
    noteWrite(decl());
    s_->watched = false;
    return ok();
}

bool Table::delStatement(const std::vector<int64_t>& ids, Connection::Batched& out) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if ((s_->mode & 0x0F) == M_READ || isText()) return fail(E_ACCESS);
    // Another window of this program holds one on the process's connection.
    for (int64_t id : ids)
        if (const Context* holder = s_->holderOf(id); holder && holder != &ctx_) return fail(E_HELD);
    if (!owedOpenRow()) return false;
    Connection* c = conn();
    if (!c) return false;
    // The delete would end the walk's read under way on its connection.
    if (s_->liveOn == c) storeLive();
    ctx_.error().clear();
    out.sql = "DELETE FROM " + plan().t + " WHERE _id IN (";
    out.params.clear();
    out.params.reserve(ids.size() + 4);
    for (size_t i = 0; i < ids.size(); ++i) {
        out.sql += i ? ",?" : "?";
        out.params.push_back(SqlVal::of(ids[i]));
    }
    out.sql += ") AND (" + c->rowsNotHeldByOther(QString::fromStdString(s_->loc.table), out.params) + ") RETURNING _id,_ver";
    out.rows = nullptr;
    out.meta = false;
    out.changed = 0;
    noteWrite(decl());
    return ok();
}

void Table::deletedRows(const std::vector<int64_t>& ids) {
    ST_GUARD;
    const QString tname = QString::fromStdString(s_->loc.table);
    for (int64_t id : ids) {
        if (s_->curId == id) s_->curId = 0;
        const Context* holder = s_->holderOf(id);
        if (holder == &ctx_ && s_->heldOn) {
            s_->heldOn->release(tname, id);
            std::erase_if(s_->held, [&](const TableState::Held& h) { return h.id == id; });
        }
    }
    s_->watched = false;
    if (!s_->liveOn) s_->rereadPage();
}

// Rewrites or deletes the current record.  The hold test is a condition of
// the statement itself.  A watched record, and a record this window holds,
// is written only as it was read: a change stored since then (by a writer
// that came before the hold) fails with 89 instead of being overwritten.
bool Table::writeRow(bool remove) {
    bool mine = false;
    if (!canWrite(remove, &mine) || !owedOpenRow()) return false;
    Connection* c = conn();
    if (!c) return false;
    // The write would end the walk's read under way on its connection.
    if (s_->liveOn == c) storeLive();
    if (!s_->mutex && !ctx_.sliceBefore(s_->loc.kind, s_->loc.table)) return false;
    // A row moved to another record locks that one first (ParentLink); the
    // lock and the write then go in one transaction.
    bool ownTx = false;
    if (!remove && s_->links && !ctx_.beforeLinkedWrite(*this, false, ownTx)) return false;
    const bool written = writeRowOn(c, remove, mine);
    if (ownTx && !ctx_.afterLinkedWrite(*this, written)) return false;
    if (written && !remove) s_->noteLinks();
    return written;
}

bool Table::writeRowOn(Connection* c, bool remove, bool mine) {
    QString tname = QString::fromStdString(s_->loc.table);
    Plan& p = plan();
    std::string sql;
    Params ps;
    if (!rowStatement(remove, mine, false, c, sql, ps)) return false;
    const bool asRead = s_->watched || mine;
    if (!remove) sql += " RETURNING _ver";
    Rows r;
    if (!c->execGuarded(sql, ps, remove ? nullptr : &r, ctx_.error())) return false;
    if (remove ? c->changes() == 0 : r.count() == 0) {
        // Which condition stopped it: the row is gone, it changed, or
        // another owner holds it.
        Rows v;
        if (!c->exec("SELECT _ver FROM " + p.t + " WHERE _id=?", {SqlVal::of(s_->curId)}, &v, ctx_.error())) return false;
        if (v.count() == 0) return fail(s_->watched ? E_CHANGED : E_NOT_FOUND);
        if (asRead && v.at(0, 0).i != s_->curVer) return fail(E_CHANGED);
        return fail(E_HELD);
    }
    noteWrite(decl());
    s_->watched = false;
    if (!s_->mutex && !ctx_.sliceAfter()) {
        s_->rereadPage();
        return false;
    }
    const int64_t id = s_->curId;
    if (remove) {
        if (mine) {
            s_->heldOn->release(tname, id);
            std::erase_if(s_->held, [&](const TableState::Held& h) { return h.id == id; });
        }
        s_->curId = 0;
        keepPage(c, Write::Delete, id);
        return ok();
    }
    s_->curVer = r.at(0, 0).i;
    keepPage(c, Write::Put, id);
    return ok();
}

bool Table::delRange(int key, int n, int64_t* count) {
    ST_GUARD;
    if (count) *count = 0;
    if (!s_->open) return fail(E_NOT_OPEN);
    if ((s_->mode & 0x0F) == M_READ || isText()) return fail(E_ACCESS);
    if (key < 0 || size_t(key) >= decl().keys.size() || n < 0 || size_t(n) > decl().keys[size_t(key)].comps.size())
        return fail(E_NO_KEY);
    if (!owedOpenRow()) return false;
    Connection* c = conn();
    if (!c) return false;
    if (s_->liveOn == c) storeLive();
    if (!s_->mutex && !ctx_.sliceBefore(s_->loc.kind, s_->loc.table)) return false;
    Plan& p = plan();
    keyValuesInto(key, s_->keyParams);
    const Params range(s_->keyParams.begin(), s_->keyParams.begin() + n);
    Params ps = range;
    // The hold test of every record is part of the delete; what it left is
    // counted in the same round trip, and anything left goes back whole.
    const std::string sql = p.rangeDeleteSql[size_t(key)][size_t(n)] + " AND (" +
                            c->rowsNotHeldByOther(QString::fromStdString(s_->loc.table), ps) + ")";
    const bool ownTx = !c->inTransaction();
    if (ownTx && !c->begin(30, ctx_.error())) return false;
    Rows left;
    std::vector<Connection::Batched> steps;
    if (!ownTx) steps.push_back({"SAVEPOINT st_range", {}});
    steps.push_back({sql, ps});
    steps.push_back({p.rangeCountSql[size_t(key)][size_t(n)], range, &left});
    bool good = c->batch(steps, ctx_.error());
    const int64_t deleted = steps[ownTx ? 0 : 1].changed;
    const bool held = good && left.count() && left.at(0, 0).i > 0;
    if (!ownTx) {
        ErrorState e;
        std::vector<Connection::Batched> end;
        if (!good || held) end.push_back({"ROLLBACK TO SAVEPOINT st_range", {}});
        end.push_back({"RELEASE SAVEPOINT st_range", {}});
        if (!c->batch(end, good && !held ? ctx_.error() : e)) good = false;
    }
    if (held) {
        good = false;
        fail(E_HELD);
    }
    if (!endOwnTransaction(c, ownTx, good)) {
        s_->rereadPage();
        return false;
    }
    noteWrite(decl());
    s_->rereadPage();
    if (count) *count = deleted;
    if (!s_->mutex && !ctx_.sliceAfter()) return false;
    return ok();
}

bool Table::duplicate(int* key) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText()) return ok(), false;
    Connection* c = conn();
    if (!c) return false;
    Plan& p = plan();
    for (size_t k = 0; k < decl().keys.size(); ++k) {
        const KeyDecl& kd = decl().keys[k];
        if (!kd.unique() || (kd.optional() && keyBlank(int(k)))) continue;
        Params ps = keyValues(int(k));
        ps.push_back(SqlVal::of(s_->curId));
        Rows r;
        if (!c->exec(p.dupSql[k], ps, &r, ctx_.error())) return false;
        if (r.count()) {
            if (key) *key = int(k);
            ok();
            return true;
        }
    }
    ok();
    return false;
}

}  // namespace st
