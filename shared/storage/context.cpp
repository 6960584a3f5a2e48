#include "storage/context.h"

#include "storage/close_batch.h"
#include "storage/pool.h"
#include "storage/window_conn.h"

#include <QFileInfo>

#include <atomic>
#include <thread>

namespace st {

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

bool Context::begin(int timeoutSec, const std::vector<Table*>& tables) {
    // A transaction of the caller's own ends the run's slice first; its
    // reads see what it writes, not the run's snapshot.
    if (!endSlice()) return false;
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
    // are not kept out.
    std::string locked;
    for (Table* t : tables) {
        if (!t->isOpen() || t->state().loc.kind != StoreKind::Shared) continue;
        Connection* c = connection(StoreKind::Shared);
        if (!c || c->backend() != Backend::PostgreSQL) continue;
        locked += (locked.empty() ? "" : ", ") + quoteIdent(t->state().loc.table);
    }
    // One statement for all of them.
    if (!locked.empty() && !connection(StoreKind::Shared)->exec("LOCK TABLE " + locked + " IN SHARE ROW EXCLUSIVE MODE", err_)) {
        ErrorState e = err_;
        rollback();
        err_ = e;
        return false;
    }
    // Pages read before the transaction may be older than what it will see.
    for (Table* t : tables) t->state().dropPage();
    err_.clear();
    return true;
}

bool Context::commit() {
    if (slicing_) return endSlice();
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
