#include "storage/context.h"

#include "storage/close_batch.h"
#include "storage/conn_impl.h"
#include "storage/pool.h"
#include "storage/table_sql.h"
#include "storage/window_conn.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace st {

// ---------------------------------------------------------------- parent links

namespace {

struct LinkRegistry {
    std::mutex m;
    std::map<const TableDecl*, std::vector<ParentLink>> byDependant;
};

LinkRegistry& linkRegistry() {
    static LinkRegistry r;
    return r;
}

bool isInteger(const FieldDecl& f) { return f.type == FType::Byte || f.type == FType::Short || f.type == FType::Long; }

// The column of the parent's key that starts with the field: the one a
// record is found by.
const std::string* parentColumn(const TableDecl& parent, int field, const std::string& table) {
    Plan& p = sql::planFor(parent, table);
    for (size_t k = 0; k < parent.keys.size(); ++k)
        if (!parent.keys[k].comps.empty() && parent.keys[k].comps[0].field == field) return &p.cols[size_t(p.keyCols[k][0])].name;
    return nullptr;
}

}  // namespace

int64_t integerField(const TableDecl& d, int field, const uint8_t* image) {
    const FieldDecl& f = d.fields[size_t(field)];
    const uint8_t* p = image + f.offset;
    switch (f.type) {
        case FType::Byte: return p[0];
        case FType::Short: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case FType::Long: {
            int32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default: return 0;
    }
}

void linkToParent(const TableDecl& dependant, const char* linkField, const TableDecl& parent, const char* parentField) {
    const TableDecl& d = dependant.base();
    const TableDecl& p = parent.base();
    const int lf = d.fieldIndex(linkField), pf = p.fieldIndex(parentField);
    if (lf < 0 || pf < 0 || !isInteger(d.fields[size_t(lf)]) || !isInteger(p.fields[size_t(pf)]) || !*p.fileName)
        qFatal("storage: %s:%s cannot link to %s:%s", d.label, linkField, p.label, parentField);
    bool keyed = false;
    for (const KeyDecl& k : p.keys) keyed = keyed || (!k.comps.empty() && k.comps[0].field == pf);
    if (!keyed) qFatal("storage: no key of %s starts with %s", p.label, parentField);
    LinkRegistry& r = linkRegistry();
    std::lock_guard<std::mutex> g(r.m);
    auto& links = r.byDependant[&d];
    for (const ParentLink& l : links)
        if (l.parent == &p && l.parentField == pf && l.linkField == lf) return;
    links.push_back({&p, pf, lf});
}

const std::vector<ParentLink>* parentLinksOf(const TableDecl& d) {
    LinkRegistry& r = linkRegistry();
    std::lock_guard<std::mutex> g(r.m);
    auto it = r.byDependant.find(&d.base());
    return it == r.byDependant.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- Context

Context::Context(Store& store) : store_(store) {}

Context::~Context() {
    rollback();
    store_.giveBack(StoreKind::Shared, std::move(runReads_));
    // The window's opens go back with its connections, to the pool, in one
    // round trip.
    CloseBatch batch;
    // Process-wide instances stay open for the other windows; the holds
    // this window took on them go with it.
    for (auto& t : owned_) {
        if (!t->state().mutex) t->close();
        else t->release();
    }
    owned_.clear();
    typed_.clear();
    untyped_.clear();
    states_.clear();
    for (int k = 0; k < 2; ++k) store_.giveBack(StoreKind(k), std::move(conns_[k]));
}

Table* Context::adopt(std::unique_ptr<Table> t) {
    owned_.push_back(std::move(t));
    return owned_.back().get();
}

TableState* Context::stateFor(const TableDecl& d) {
    if (d.instance == Instance::Process) return &store_.processState(d);
    auto& s = states_[&d];
    if (!s) s = std::make_unique<TableState>(d);
    return s.get();
}

Table* Context::table(const TableDecl& d) {
    Table*& t = untyped_[&d];
    if (!t) t = adopt(std::make_unique<Table>(*this, d, stateFor(d)));
    return t;
}

void Context::saveError() {
    saved_ = err_;
    saved_.text = saved_.text.left(255);
    saved_.fileText = saved_.fileText.left(255);
    rollback();
}

size_t Context::nextLocalSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

Connection* Context::connection(StoreKind kind) {
    auto& c = conns_[int(kind)];
    // One whose session was lost is mended (a window's share takes the
    // program's new connection) or put aside for a new one: the holds it
    // carried are gone.  A server that cannot be reached again fails the
    // operation with the connect's error.
    if (c && sessionLost(*c)) {
        if (auto* w = dynamic_cast<WindowConnection*>(c.get())) {
            if (!w->mend(err_)) return nullptr;
        } else {
            forgetTaken(store_, kind);
            local<LostSessions>().kept.push_back(std::move(c));
        }
    }
    if (!c) c = store_.share(kind, err_);
    return c.get();
}

void Context::prepareOpen(const std::vector<Table*>& tables) {
    // On the embedded store too: one read of the bookkeeping for all the
    // tables instead of three statements each.
    openChecks_.clear();
    openLocs_.clear();
    // Each file located once, here, for the fetch and for its open: locating
    // looks at the folders on disk.
    std::vector<const FileLocation*> locs;
    std::map<QString, bool> folders;
    // The tables' folders listed once for all of them, not once a table.
    FolderBatch listings;
    for (Table* t : tables) {
        // A process-wide table keeps its open on the process's connection.
        if (t->isOpen() || t->decl().format == Format::Text || t->state().mutex) continue;
        auto [it, made] = openLocs_.try_emplace(t->name());
        if (!made) continue;
        it->second.loc = store_.locate(t->name());
        const QString folder = QFileInfo(it->second.loc.path).absolutePath();
        auto f = folders.find(folder);
        if (f == folders.end()) f = folders.emplace(folder, QFileInfo(folder).isDir()).first;
        it->second.folderIsDir = f->second;
        locs.push_back(&it->second.loc);
    }
    checksAt_ = std::chrono::steady_clock::now();
    for (StoreKind kind : {StoreKind::Shared, StoreKind::Work}) {
        std::vector<std::string> names;
        for (const FileLocation* loc : locs)
            if (loc->kind == kind) names.push_back(loc->table);
        if (names.empty()) continue;
        Connection* c = connection(kind);
        if (!c) {
            err_.clear();
            continue;
        }
        std::string marks;
        Params ps;
        for (const auto& n : names) {
            marks += marks.empty() ? "?" : ",?";
            ps.push_back(SqlVal::of(QByteArray::fromStdString(n)));
        }
        // The embedded store answers whether the tables exist from the
        // schema it keeps in memory, read once for all of them.
        const bool server = c->backend() == Backend::PostgreSQL;
        Rows meta, opens;
        std::vector<Connection::Batched> steps = {
            {server ? "SELECT t.name::bytea, t.layout, t.keys, t.owner FROM _tables t JOIN pg_tables p ON p.tablename = t.name "
                      "AND p.schemaname = current_schema() WHERE t.name IN (" +
                          marks + ")"
                    : "SELECT t.name, t.layout, t.keys, t.owner FROM _tables t WHERE t.name IN (" + marks +
                          ") AND CAST(t.name AS TEXT) IN (SELECT name FROM sqlite_master WHERE type='table')",
             ps, &meta},
            {std::string(server ? "SELECT tbl::bytea" : "SELECT tbl") + ", owner, mode FROM _opens WHERE tbl IN (" + marks + ")",
             ps, &opens, true}};
        ErrorState e;
        if (!c->batch(steps, e)) continue;  // each open then checks for itself
        checksAt_ = std::chrono::steady_clock::now();
        for (const auto& n : names) openChecks_[n] = OpenCheck();
        for (size_t i = 0; i < meta.count(); ++i) {
            OpenCheck& o = openChecks_[meta.at(i, 0).b.toStdString()];
            o.exists = true;
            o.layout = meta.at(i, 1).b;
            o.keys = meta.at(i, 2).b;
            o.owner = meta.at(i, 3).b;
        }
        for (size_t i = 0; i < opens.count(); ++i)
            openChecks_[opens.at(i, 0).b.toStdString()].opens.emplace_back(QString::fromUtf8(opens.at(i, 1).b), opens.at(i, 2).i);
    }
}

std::vector<std::string> Context::workTablesOf(const TableDecl& d) {
    std::vector<std::string> out;
    Connection* c = connection(StoreKind::Work);
    if (!c) return out;
    Rows rows;
    if (!c->exec("SELECT name FROM _tables WHERE label=? ORDER BY name", {SqlVal::of(QByteArray(d.label))}, &rows, err_))
        return out;
    for (size_t i = 0; i < rows.count(); ++i) out.push_back(rows.at(i, 0).b.toStdString());
    return out;
}

FileLocation Context::locateForOpen(const QString& fileName, bool& folderIsDir) {
    folderIsDir = false;
    auto it = openLocs_.find(fileName);
    if (it == openLocs_.end()) return store_.locate(fileName);
    // Only fresh, as the checks: a file made since is found again.
    if (std::chrono::steady_clock::now() - checksAt_ > std::chrono::seconds(1)) {
        openLocs_.clear();
        return store_.locate(fileName);
    }
    folderIsDir = it->second.folderIsDir;
    return it->second.loc;
}

bool Context::takeOpenCheck(const std::string& table, OpenCheck& out) {
    auto it = openChecks_.find(table);
    if (it == openChecks_.end()) return false;
    // Only fresh checks: what another station did since is seen again.
    if (std::chrono::steady_clock::now() - checksAt_ > std::chrono::seconds(1)) {
        openChecks_.clear();
        return false;
    }
    out = std::move(it->second);
    openChecks_.erase(it);
    return true;
}

bool Context::begin(int timeoutSec, const std::vector<Table*>& tables, Lock lock, const std::vector<Table*>& whole) {
    // A transaction of the caller's own ends the run's slice first; its
    // reads see what it writes, not the run's snapshot.
    if (!endSlice()) return false;
    endTransaction();
    bool kinds[2] = {false, false};
    for (Table* t : tables) {
        StoreKind k = t->isOpen() ? t->state().loc.kind : store_.locate(t->name()).kind;
        kinds[int(k)] = true;
    }
    if (!kinds[0] && !kinds[1]) kinds[0] = true;
    for (int k = 0; k < 2; ++k) {
        if (!kinds[k]) continue;
        Connection* c = connection(StoreKind(k));
        if (!c || !c->begin(timeoutSec, err_)) {
            ErrorState e = err_;
            rollback();
            err_ = e;
            return false;
        }
    }
    // The server locks rows only as they are written, so a transaction could
    // start while another one still writes the same tables and fail later,
    // half done.  Taking the tables against other writers here makes it wait
    // at most its time-out at the start, as the embedded store does; readers
    // are not kept out.  A transaction that locks rows takes the tables only
    // against those that lock tables (the mode every write takes anyway):
    // transactions of either kind wait for each other at their start, and
    // those that lock rows run side by side, each locking the rows it reads
    // and writes (see lockRows, locksReads and beforeLinkedWrite).
    // The tables taken whole apart from the others: a transaction that first
    // took one of them as writers do and then waited for it whole would
    // wait for another such transaction that waits for it in turn.
    std::vector<Table*> rows;
    for (Table* t : tables)
        if (lock == Lock::Tables || std::find(whole.begin(), whole.end(), t) == whole.end()) rows.push_back(t);
    if (!lockTables(rows, lock) || (lock == Lock::Rows && !lockTables(whole, Lock::Tables))) {
        ErrorState e = err_;
        rollback();
        err_ = e;
        return false;
    }
    begun_ = true;
    lockingRows_ = lock == Lock::Rows;
    // Pages read before the transaction may be older than what it will see.
    for (Table* t : tables) t->state().dropPage();
    err_.clear();
    return true;
}

// One statement for all of them, on the server.
bool Context::lockTables(const std::vector<Table*>& tables, Lock lock) {
    std::string locked;
    std::set<std::string> taken;
    for (Table* t : tables) {
        if (!t->isOpen() || t->state().loc.kind != StoreKind::Shared) continue;
        Connection* c = connection(StoreKind::Shared);
        if (!c || c->backend() != Backend::PostgreSQL) continue;
        if (!taken.insert(t->state().loc.table).second) continue;
        locked += (locked.empty() ? "" : ", ") + quoteIdent(t->state().loc.table);
    }
    if (locked.empty()) return true;
    const char* mode = lock == Lock::Rows ? " IN ROW EXCLUSIVE MODE" : " IN SHARE ROW EXCLUSIVE MODE";
    return connection(StoreKind::Shared)->exec("LOCK TABLE " + locked + mode, err_);
}

void Context::endTransaction() {
    begun_ = false;
    lockingRows_ = false;
    parentsLocked_.clear();
}

// The connection of the transaction under way that the table's records go
// to, when that is the server's.
Connection* Context::transactionOf(Table& t) {
    if (t.state().loc.kind != StoreKind::Shared) return nullptr;
    Connection* c = conns_[int(StoreKind::Shared)].get();
    if (!c || !c->inTransaction() || c->backend() != Backend::PostgreSQL) return nullptr;
    return c;
}

bool Context::locksReads(Table& t) {
    if (!lockingRows_ || slicing_ || t.state().mutex || !t.state().open) return false;
    return transactionOf(t) != nullptr;
}

bool Context::lockRows(Table& t, const Cond& c, bool forKeyChange) {
    if (!t.isOpen()) return true;
    Connection* tx = lockingRows_ ? transactionOf(t) : nullptr;
    if (!tx) return true;
    Rows r;
    if (!tx->exec("SELECT _id FROM " + t.plan().t + " WHERE " + c.sql(Backend::PostgreSQL) +
                      (forKeyChange ? " FOR UPDATE" : " FOR NO KEY UPDATE"),
                  c.params(), &r, err_))
        return false;
    err_.clear();
    return true;
}

bool Context::lockCurrent(Table& t, bool forKeyChange) {
    if (!t.isOpen() || t.position() == 0) return true;
    if (Connection* tx = lockingRows_ ? transactionOf(t) : nullptr) {
        Rows r;
        if (!tx->exec("SELECT _id FROM " + t.plan().t + " WHERE _id=?" + (forKeyChange ? " FOR UPDATE" : " FOR NO KEY UPDATE"),
                      {SqlVal::of(t.position())}, &r, err_))
            return false;
    }
    // Whatever the store, the rows this transaction moves to the record
    // need no lock of their own: it has the record.
    const TableDecl& d = t.decl().base();
    {
        LinkRegistry& reg = linkRegistry();
        std::lock_guard<std::mutex> g(reg.m);
        for (const auto& [dep, links] : reg.byDependant)
            for (const ParentLink& l : links)
                if (l.parent == &d) parentsLocked_.insert({&d, integerField(d, l.parentField, t.buffer())});
    }
    err_.clear();
    return true;
}

bool Context::keyGone(Table& t, int parentField, int64_t value) {
    Connection* c = connection(t.state().loc.kind);
    if (!c || !c->inTransaction()) return true;
    const std::string sql =
        std::string("INSERT INTO ") + impl::kGoneTable + " (tbl, fld, val) VALUES (?, ?, ?) ON CONFLICT DO NOTHING";
    return c->exec(sql,
                   {SqlVal::of(QByteArray::fromStdString(t.state().loc.table)),
                    SqlVal::of(QByteArray(t.decl().base().fields[size_t(parentField)].name)), SqlVal::of(value)},
                   nullptr, err_);
}

void Context::parentsOf(Table& t, bool adding, std::vector<ParentRef>& out) const {
    const TableState& s = t.state();
    if (!s.links || s.mutex || !s.open || s.loc.kind != StoreKind::Shared) return;
    for (size_t i = 0; i < s.links->size(); ++i) {
        const ParentLink& l = (*s.links)[i];
        const int64_t v = integerField(t.decl(), l.linkField, t.buffer());
        if (v == 0) continue;
        // A rewrite that leaves the row where it was.
        if (!adding && s.linkedId == s.curId && i < s.linkedTo.size() && s.linkedTo[i] == v) continue;
        const ParentRef ref{&l, v};
        if (std::find(out.begin(), out.end(), ref) == out.end()) out.push_back(ref);
    }
}

bool Context::beforeLinkedWrite(Table& t, bool adding, bool& ownTx) {
    ownTx = false;
    std::vector<ParentRef> need;
    parentsOf(t, adding, need);
    if (need.empty()) return true;
    Connection* c = connection(StoreKind::Shared);
    if (!c) return false;
    if (!c->inTransaction()) {
        if (!c->begin(std::max(1, (store_.config().busyTimeoutMs + 999) / 1000), err_)) return false;
        ownTx = true;
    }
    if (lockParents(t, need)) return true;
    if (ownTx) {
        const ErrorState e = err_;
        c->rollback();
        err_ = e;
        ownTx = false;
    }
    return false;
}

// The row's parents are looked up inside the write's transaction: on the
// server each one found is locked against a change of its key and its
// delete (FOR KEY SHARE), which wait for this write to commit and then see
// its row; a change or delete under way makes this lookup wait for it and
// then find the record gone.  A record not found is refused only when its
// value went away through keyGone (a row that names no record at all, as
// the rows with 0 that belong to nobody, is written as before).  On the
// embedded store the write's transaction is the only writer.  A parent
// found stays locked for the rest of the transaction (or the run's slice):
// it is looked up once.
bool Context::lockParents(Table& t, const std::vector<ParentRef>& refs) {
    Connection* c = connection(StoreKind::Shared);
    if (!c) return false;
    const bool server = c->backend() == Backend::PostgreSQL;
    const bool kept = c->inTransaction() && (begun_ || slicing_);
    for (const auto& [l, v] : refs) {
        if (kept && parentsLocked_.count({l->parent, v})) continue;
        const FileLocation loc = store_.locate(QString::fromLatin1(l->parent->fileName));
        if (loc.kind != StoreKind::Shared) continue;
        if (!parentTables_.count(loc.table)) {
            ErrorState e;
            if (!c->tableExists(loc.table, e)) {
                if (!e.failed()) continue;  // no such records yet: none to lock, none gone
                err_ = e;
                return false;
            }
            parentTables_.insert(loc.table);
        }
        const std::string* col = parentColumn(*l->parent, l->parentField, loc.table);
        Rows r;
        if (!c->exec("SELECT _id FROM " + quoteIdent(loc.table) + " WHERE " + *col + "=?" + (server ? " FOR KEY SHARE" : ""),
                     {SqlVal::of(v)}, &r, err_))
            return false;
        if (r.count() > 0) {
            if (kept) parentsLocked_.insert({l->parent, v});
            continue;
        }
        Rows gone;
        const char* field = l->parent->fields[size_t(l->parentField)].name;
        if (!c->exec(std::string("SELECT 1 FROM ") + impl::kGoneTable + " WHERE tbl=? AND fld=? AND val=?",
                     {SqlVal::of(QByteArray::fromStdString(loc.table)), SqlVal::of(QByteArray(field)), SqlVal::of(v)}, &gone,
                     err_))
            return false;
        if (gone.count() > 0) {
            err_.code = E_NOT_FOUND;
            err_.text = errorMessage(E_NOT_FOUND);
            err_.fileCode = 0;
            err_.fileText = QStringLiteral(
                                "%1 įrašo, kurio %2 = %3, nebėra: kitoje darbo vietoje jis pašalintas "
                                "arba pakeistas jo numeris. Įrašas %4 neįrašytas.")
                                .arg(QString::fromLatin1(l->parent->label), QString::fromLatin1(field))
                                .arg(v)
                                .arg(QString::fromLatin1(t.label()))
                                .left(255);
            return false;
        }
    }
    err_.clear();
    return true;
}

bool Context::highestLinked(Table& t, int parentField, int64_t& out) {
    out = 0;
    const TableDecl& parent = t.decl().base();
    std::vector<std::pair<const TableDecl*, int>> dependants;
    {
        LinkRegistry& reg = linkRegistry();
        std::lock_guard<std::mutex> g(reg.m);
        for (const auto& [dep, links] : reg.byDependant)
            for (const ParentLink& l : links)
                if (l.parent == &parent && l.parentField == parentField) dependants.emplace_back(dep, l.linkField);
    }
    if (dependants.empty()) return true;
    Connection* c = connection(StoreKind::Shared);
    if (!c) return false;
    // One statement over the dependants that exist.
    std::string sql;
    for (const auto& [dep, field] : dependants) {
        const FileLocation loc = store_.locate(QString::fromLatin1(dep->fileName));
        if (loc.kind != StoreKind::Shared) continue;
        if (!parentTables_.count(loc.table)) {
            ErrorState e;
            if (!c->tableExists(loc.table, e)) {
                if (!e.failed()) continue;  // no rows of it yet
                err_ = e;
                return false;
            }
            parentTables_.insert(loc.table);
        }
        const std::string* col = parentColumn(*dep, field, loc.table);
        if (!col) continue;
        sql += (sql.empty() ? "SELECT max(v) FROM (SELECT max(" : " UNION ALL SELECT max(") + *col + ") AS v FROM " +
               quoteIdent(loc.table);
    }
    if (sql.empty()) return true;
    Rows r;
    if (!c->exec(sql + ") AS linked", {}, &r, err_)) return false;
    if (r.count() > 0 && r.at(0, 0).kind == SqlVal::Int) out = r.at(0, 0).i;
    err_.clear();
    return true;
}

bool Context::afterLinkedWrite(Table& t, bool good) {
    Connection* c = connection(t.state().loc.kind);
    if (!c || !c->inTransaction()) return good;
    if (!good) {
        const ErrorState e = err_;
        c->rollback();
        err_ = e;
        return false;
    }
    return c->commit(err_);
}

bool Context::commit() {
    if (slicing_) return endSlice();
    endTransaction();
    for (auto& c : conns_) {
        if (c && c->inTransaction() && !c->commit(err_)) {
            ErrorState e = err_;
            rollback();
            err_ = e;
            return false;
        }
    }
    err_.clear();
    return true;
}

void Context::rollback() {
    // The run's slice holds writes that would each have been committed on
    // their own: they stay.
    if (slicing_) {
        endSlice();
        return;
    }
    endTransaction();
    for (auto& c : conns_)
        if (c && c->inTransaction()) c->rollback();
}

bool Context::inTransaction() const {
    for (const auto& c : conns_)
        if (c && c->inTransaction()) return true;
    return false;
}

void Context::dropPages() {
    for (auto& t : owned_)
        if (!t->state().mutex) t->state().dropPage();
}

Connection* Context::runReads(StoreKind kind, const std::string& table) {
    if (!runReads_ || kind != StoreKind::Shared) return nullptr;
    const Connection* own = conns_[int(kind)].get();
    if (own && own->inTransaction() && !slicing_) return nullptr;
    if (runWrote_.count(table)) return nullptr;
    return runReads_.get();
}

bool Context::sliceBefore(StoreKind kind, const std::string& table) {
    if (runs_ == 0 || kind != StoreKind::Shared) return true;
    if (runWrote_.insert(table).second && runReads_) {
        // A walk of the table (any view of it) under way on the snapshot
        // goes on from its last row as the table is now.
        for (auto& t : owned_) {
            TableState& st = t->state();
            if (!st.mutex && st.loc.table == table && st.liveOn == runReads_.get()) st.dropPage();
        }
    }
    if (slicing_) return true;
    Connection* c = connection(kind);
    if (!c) return false;
    if (c->inTransaction()) return true;  // the caller's own, or a streamed write's
    if (!c->begin(30, err_)) return false;
    slicing_ = true;
    sliceStart_ = std::chrono::steady_clock::now();
    sliceRows_ = 0;
    return true;
}

// A slice ends after a few thousand rows or 100 ms, so that another station
// waits for one slice at most.
bool Context::sliceAfter() {
    constexpr auto kSliceTime = std::chrono::milliseconds(100);
    constexpr int kSliceRows = 5000;
    if (!slicing_) return true;
    if (++sliceRows_ < kSliceRows && std::chrono::steady_clock::now() - sliceStart_ < kSliceTime) return true;
    const ErrorState e = err_;
    if (!endSlice()) return false;
    err_ = e;
    return true;
}

bool Context::endSlice() {
    if (!slicing_) return true;
    slicing_ = false;
    parentsLocked_.clear();
    Connection* c = conns_[int(StoreKind::Shared)].get();
    if (!c || !c->inTransaction()) return true;
    ErrorState e;
    if (c->commit(e)) {
        // The embedded store has one writer at a time: a short pause lets
        // a writer that waits in.
        if (c->backend() == Backend::SQLite) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return true;
    }
    c->rollback();
    err_ = e;
    return false;
}

}  // namespace st
