#include "storage/window_conn.h"

#include "storage/conn_impl.h"

#include <atomic>

namespace st {

class WindowConnection::Sending {
public:
    Sending(WindowConnection& w, Connection* c) : w_(w), c_(c), before_(c->statementsSent()), lock_(w.guard_) { w.last_ = c; }
    ~Sending() { w_.sent_ += c_->statementsSent() - before_; }
    Sending(const Sending&) = delete;
    Sending& operator=(const Sending&) = delete;

private:
    WindowConnection& w_;
    Connection* c_;
    uint64_t before_;
    std::lock_guard<std::recursive_mutex> lock_;
};

WindowConnection::WindowConnection(Store& store, StoreKind kind, Connection* base, std::recursive_mutex& guard, QString owner)
    : store_(store), kind_(kind), base_(base), guard_(guard) {
    owner_ = std::move(owner);
    last_ = base_;
}

WindowConnection::~WindowConnection() {
    std::lock_guard<std::recursive_mutex> g(guard_);
    closeStream();
    rollback();
    releaseAll();
}

bool WindowConnection::exec(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) {
    Sending s(*this, data());
    return data()->exec(sql, params, rows, err);
}

bool WindowConnection::execMeta(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) {
    Sending s(*this, base_);
    return base_->execMeta(sql, params, rows, err);
}

bool WindowConnection::execRecords(const std::string& sql, const Params& params, Records& into, ErrorState& err) {
    Sending s(*this, data());
    return data()->execRecords(sql, params, into, err);
}

bool WindowConnection::openStream(const std::string& sql, const Params& params, std::function<void()> ended, ErrorState& err) {
    Connection* c = data();
    Sending s(*this, c);
    // The stream under way ends as another statement would end it: its
    // reader is told, and goes on with queries of its own instead of
    // taking this stream's rows for its own.
    endStream();
    streamEnded_ = std::move(ended);
    // Another window's statement on the program's connection ends the
    // stream as one of this window's would.
    const bool opened = c->openStream(
        sql, params,
        [this] {
            streamOn_ = nullptr;
            auto e = std::move(streamEnded_);
            streamEnded_ = nullptr;
            if (e) e();
        },
        err);
    if (opened) streamOn_ = c;
    else streamEnded_ = nullptr;
    return opened;
}

int WindowConnection::streamRow(StreamRow& row, ErrorState& err) {
    if (!streamOn_) return 0;
    Sending s(*this, streamOn_);
    const int r = streamOn_->streamRow(row, err);
    if (r <= 0) {
        streamOn_ = nullptr;
        streamEnded_ = nullptr;
    }
    return r;
}

void WindowConnection::closeStream() {
    if (!streamOn_) return;
    std::lock_guard<std::recursive_mutex> g(guard_);
    streamOn_->closeStream();
    streamOn_ = nullptr;
    streamEnded_ = nullptr;
}

void WindowConnection::endStream() {
    if (!streamOn_) return;
    streamOn_->closeStream();
    streamOn_ = nullptr;
    auto e = std::move(streamEnded_);
    streamEnded_ = nullptr;
    if (e) e();
}

bool WindowConnection::sendAhead(const AheadRead& read, uint64_t& ticket, ErrorState& err) {
    if (tx_) return false;
    Sending s(*this, base_);
    if (!base_->sendAhead(read, ticket, err)) return false;
    store_.watchServer(kind_);
    return true;
}

Connection::Ahead WindowConnection::takeAhead(uint64_t ticket, Records& into, ErrorState& err) {
    if (tx_) return Ahead::Stale;
    Sending s(*this, base_);
    return base_->takeAhead(ticket, into, err);
}

bool WindowConnection::tellsChanges(const std::string& table, ErrorState& err) {
    if (tx_) return false;
    Sending s(*this, base_);
    return base_->tellsChanges(table, err);
}

uint64_t WindowConnection::changesTold() {
    std::lock_guard<std::recursive_mutex> g(guard_);
    return base_->changesTold();
}

// The notices come to the program's connection, watched from the event
// loop.
bool WindowConnection::watchChanges(const std::string& table, ErrorState& err) {
    if (tx_) return false;
    Sending s(*this, base_);
    if (!base_->watchChanges(table, err)) return false;
    store_.watchServer(kind_);
    return true;
}

uint64_t WindowConnection::toldOf(const std::string& table) {
    std::lock_guard<std::recursive_mutex> g(guard_);
    return base_->toldOf(table);
}

int64_t WindowConnection::changes() const { return last_->changes(); }

bool WindowConnection::usable() const { return base_->usable(); }

// The holds went with the lost session, whichever window took them; the
// window's transaction, on a connection of its own, goes on.  The opens the
// window registered under its old token are those of a session that is
// gone, so nobody is kept out by them.
bool WindowConnection::mend(ErrorState& err) {
    static std::atomic<uint64_t> mended{0};
    std::lock_guard<std::recursive_mutex> g(guard_);
    held_.clear();
    if (streamOn_ == base_) endStream();
    Connection* now = store_.processConnection(kind_, err);
    if (!now) return false;
    if (now == base_) return true;
    if (last_ == base_) last_ = now;
    base_ = now;
    // Apart from the tokens the store gives the program's other windows.
    owner_ = now->owner() + QStringLiteral(".r") + QString::number(++mended);
    return true;
}

bool sessionLost(const Connection& c) {
    if (c.backend() != Backend::PostgreSQL) return false;
    if (auto* w = dynamic_cast<const WindowConnection*>(&c)) return impl::pgSessionLost(*w->base());
    return impl::pgSessionLost(c);
}

const Connection* holdCarrier(const Connection* c) {
    if (auto* w = dynamic_cast<const WindowConnection*>(c)) return w->base();
    return c;
}

// A transaction of its own connection: the program's connection is never
// in one, so no other window's statement joins it or waits for it, and a
// question the window asks inside it (its event loop running) holds up
// only the records it wrote.
bool WindowConnection::begin(int timeoutSec, ErrorState& err) {
    if (inTx_) {
        err.code = E_TRANSACTION;
        err.text = errorMessage(E_TRANSACTION);
        err.fileText = QStringLiteral("a transaction is already active");
        return false;
    }
    // A window whose program lost its connection starts nothing.
    if (!base_->usable()) {
        err.code = E_FILE_SYSTEM;
        err.text = errorMessage(E_FILE_SYSTEM);
        err.fileText = QStringLiteral("the connection to the database is lost");
        return false;
    }
    // The window's reads go to the transaction from here on: a stream
    // under way ends as a statement of the window would end it.
    endStream();
    std::unique_ptr<Connection> c = store_.take(kind_, err);
    if (!c) return false;
    bool begun;
    {
        Sending s(*this, c.get());
        begun = c->begin(timeoutSec, err);
    }
    // The pool's idle connection may have lost its session while it waited
    // (a server restart): nothing of the window's was on it, so the
    // transaction starts on a new one and nothing is told.
    if (!begun && sessionLost(*c)) {
        ErrorState e;
        if (std::unique_ptr<Connection> fresh = store_.connect(kind_, e)) {
            c = std::move(fresh);
            Sending s(*this, c.get());
            begun = c->begin(timeoutSec, err);
        }
    }
    if (!begun) {
        store_.giveBack(kind_, std::move(c));
        return false;
    }
    tx_ = std::move(c);
    inTx_ = true;
    return true;
}

bool WindowConnection::commit(ErrorState& err) {
    if (!inTx_ || !tx_) {
        err.code = E_TRANSACTION;
        err.text = errorMessage(E_TRANSACTION);
        err.fileText = QStringLiteral("no transaction is active");
        return false;
    }
    bool ok;
    {
        Sending s(*this, tx_.get());
        ok = tx_->commit(err);
    }
    endTransaction();
    return ok;
}

void WindowConnection::rollback() {
    if (!inTx_) return;
    if (tx_) {
        Sending s(*this, tx_.get());
        tx_->rollback();
    }
    endTransaction();
}

void WindowConnection::endTransaction() {
    inTx_ = false;
    if (!tx_) return;
    // A stream read inside the transaction ends with it; its reader goes on
    // with queries of its own.
    if (streamOn_ == tx_.get()) endStream();
    last_ = base_;
    store_.giveBack(kind_, std::move(tx_));
}

bool WindowConnection::execGuarded(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) {
    Sending s(*this, data());
    return data()->execGuarded(sql, params, rows, err);
}

bool WindowConnection::insert(const std::string& sql, const Params& params, int64_t& id, ErrorState& err) {
    Sending s(*this, data());
    return data()->insert(sql, params, id, err);
}

bool WindowConnection::batch(std::vector<Batched>& items, ErrorState& err) {
    Sending s(*this, data());
    return data()->batch(items, err);
}

void WindowConnection::later(const std::string& sql, Params params) {
    std::lock_guard<std::recursive_mutex> g(guard_);
    base_->later(sql, std::move(params));
}

void WindowConnection::flushLater() {
    Sending s(*this, base_);
    base_->flushLater();
}

// The window's holds are taken on the program's connection under the
// window's own token: they outlive its transactions and keep out the
// program's other windows as they keep out other stations.
bool WindowConnection::hold(const QString& table, int64_t id, int waitSec, ErrorState& err) {
    if (holds(table, id)) return true;
    {
        Sending s(*this, base_);
        if (!base_->holdAs(owner_, table, id, waitSec, err)) return false;
    }
    held_.insert({table, id});
    return true;
}

void WindowConnection::release(const QString& table, int64_t id) {
    if (!held_.erase({table, id})) return;
    Sending s(*this, base_);
    base_->releaseAs(owner_, table, id);
}

void WindowConnection::releaseAll() {
    std::set<std::pair<QString, int64_t>> held;
    held.swap(held_);
    Sending s(*this, base_);
    base_->releaseAllAs(owner_, held);
}

bool WindowConnection::heldByOther(const QString& table, int64_t id, ErrorState& err) {
    return heldByOtherThan(owner_, table, id, err);
}

// The write runs on the window's data connection, so that is the one that
// tests the holds; the window's own holds are known here.
std::string WindowConnection::notHeldByOther(const QString& table, int64_t id, Params& ps) {
    if (holds(table, id)) return std::string();
    return notHeldByOtherThan(owner_, table, id, ps);
}

// The window's own holds are known here; on the transaction's connection
// they would be another session's.
std::string WindowConnection::rowsNotHeldByOther(const QString& table, Params& ps) {
    std::string own;
    for (const auto& [t, id] : held_)
        if (t == table) own += (own.empty() ? "" : ",") + std::to_string(id);
    const std::string others = rowsNotHeldByOtherThan(owner_, table, ps);
    return own.empty() ? others : "_id IN (" + own + ") OR (" + others + ")";
}

bool WindowConnection::holdAs(const QString& owner, const QString& table, int64_t id, int waitSec, ErrorState& err) {
    Sending s(*this, base_);
    return base_->holdAs(owner, table, id, waitSec, err);
}

void WindowConnection::releaseAs(const QString& owner, const QString& table, int64_t id) {
    Sending s(*this, base_);
    base_->releaseAs(owner, table, id);
}

void WindowConnection::releaseAllAs(const QString& owner, const std::set<std::pair<QString, int64_t>>& held) {
    Sending s(*this, base_);
    base_->releaseAllAs(owner, held);
}

bool WindowConnection::heldByOtherThan(const QString& owner, const QString& table, int64_t id, ErrorState& err) {
    Sending s(*this, base_);
    return base_->heldByOtherThan(owner, table, id, err);
}

// On the transaction's connection (a session of its own) the holds of the
// program's connection are another session's, so they keep the write out
// there too.
std::string WindowConnection::notHeldByOtherThan(const QString& owner, const QString& table, int64_t id, Params& ps) {
    std::lock_guard<std::recursive_mutex> g(guard_);
    return data()->notHeldByOtherThan(owner, table, id, ps);
}

std::string WindowConnection::rowsNotHeldByOtherThan(const QString& owner, const QString& table, Params& ps) {
    std::lock_guard<std::recursive_mutex> g(guard_);
    return data()->rowsNotHeldByOtherThan(owner, table, ps);
}

bool WindowConnection::ownerAlive(const QString& owner) {
    Sending s(*this, base_);
    return base_->ownerAlive(owner);
}

bool WindowConnection::tableExists(const std::string& name, ErrorState& err) {
    Sending s(*this, data());
    return data()->tableExists(name, err);
}

}  // namespace st
