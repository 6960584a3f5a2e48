// A window's share of the program's connection: the window's own holds and
// opens under a token of its own, its transactions on a connection of the
// pool, its statements otherwise on the program's connection.  However
// many windows are open, the program then keeps its own connection, the
// one a worker takes and one spare for the transaction under way.
#pragma once

#include "storage/connection.h"
#include "storage/store.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace st {

class WindowConnection final : public Connection {
public:
    // `base` is the program's connection (kept by the store) and `guard`
    // what keeps two threads off it.
    WindowConnection(Store& store, StoreKind kind, Connection* base, std::recursive_mutex& guard, QString owner);
    ~WindowConnection() override;

    using Connection::exec;
    Backend backend() const override { return base_->backend(); }
    bool exec(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) override;
    // The bookkeeping never joins the window's transaction.
    bool execMeta(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) override;
    bool execRecords(const std::string& sql, const Params& params, Records& into, ErrorState& err) override;
    bool openStream(const std::string& sql, const Params& params, std::function<void()> ended, ErrorState& err) override;
    int streamRow(StreamRow& row, ErrorState& err) override;
    void closeStream() override;
    // Reads ahead go on the program's connection, never inside the
    // window's transaction.
    bool sendAhead(const AheadRead& read, uint64_t& ticket, ErrorState& err) override;
    Ahead takeAhead(uint64_t ticket, Records& into, ErrorState& err) override;
    bool tellsChanges(const std::string& table, ErrorState& err) override;
    uint64_t changesTold() override;
    bool watchChanges(const std::string& table, ErrorState& err) override;
    uint64_t toldOf(const std::string& table) override;
    int64_t changes() const override;
    bool usable() const override;
    // The program's connection was lost, and the window's holds with it:
    // takes the program's new connection and a new token of the window's
    // on it.  False when the server cannot be reached again (err says why).
    bool mend(ErrorState& err);
    // The program's connection the window's statements run on.
    const Connection* base() const { return base_; }
    bool begin(int timeoutSec, ErrorState& err) override;
    bool commit(ErrorState& err) override;
    void rollback() override;
    bool execGuarded(const std::string& sql, const Params& params, Rows* rows, ErrorState& err) override;
    bool insert(const std::string& sql, const Params& params, int64_t& id, ErrorState& err) override;
    bool batch(std::vector<Batched>& items, ErrorState& err) override;
    bool copyRows(const std::string& one, size_t rows, Params& values, Batched& out) override {
        return base_->copyRows(one, rows, values, out);
    }
    void later(const std::string& sql, Params params) override;
    void flushLater() override;

    bool hold(const QString& table, int64_t id, int waitSec, ErrorState& err) override;
    void release(const QString& table, int64_t id) override;
    void releaseAll() override;
    bool heldByOther(const QString& table, int64_t id, ErrorState& err) override;
    std::string notHeldByOther(const QString& table, int64_t id, Params& ps) override;
    std::string rowsNotHeldByOther(const QString& table, Params& ps) override;
    bool holdAs(const QString& owner, const QString& table, int64_t id, int waitSec, ErrorState& err) override;
    void releaseAs(const QString& owner, const QString& table, int64_t id) override;
    void releaseAllAs(const QString& owner, const std::set<std::pair<QString, int64_t>>& held) override;
    bool heldByOtherThan(const QString& owner, const QString& table, int64_t id, ErrorState& err) override;
    std::string notHeldByOtherThan(const QString& owner, const QString& table, int64_t id, Params& ps) override;
    std::string rowsNotHeldByOtherThan(const QString& owner, const QString& table, Params& ps) override;
    bool ownerAlive(const QString& owner) override;

    const char* intType() const override { return base_->intType(); }
    const char* bytesType() const override { return base_->bytesType(); }
    const char* idColumn() const override { return base_->idColumn(); }
    std::string emptyBytes() const override { return base_->emptyBytes(); }
    bool tableExists(const std::string& name, ErrorState& err) override;
    std::string tableExistsSql() const override { return base_->tableExistsSql(); }

private:
    // Where the window's data statements go: its transaction's connection
    // while it has one, the program's otherwise.
    Connection* data() const { return tx_ ? tx_.get() : base_; }
    // Counts what a call sent on c as this connection's.
    class Sending;
    void endTransaction();
    // Ends the stream under way and tells its reader.
    void endStream();

    Store& store_;
    StoreKind kind_;
    Connection* base_;
    std::recursive_mutex& guard_;
    std::unique_ptr<Connection> tx_;
    Connection* last_ = nullptr;      // the connection of the last statement
    Connection* streamOn_ = nullptr;  // the connection of the open stream
    std::function<void()> streamEnded_;
};

// ---- what a lost server session leaves behind

// Whether c's server session is gone (a restart, a killed session, a broken
// socket), or, for a window's share, the program's connection's: what the
// session held (its holds, its transaction) went with it.
bool sessionLost(const Connection& c);
// The connection a hold taken through c lies on: the program's connection a
// window shares, or c itself.  A hold whose connection is no longer the one
// the table would take went with a lost session.
const Connection* holdCarrier(const Connection* c);

// Per window context: the connections put aside when their session was
// lost (tables may still point at them; kept until the context ends), and
// where each of the window's holds lies.
struct LostSessions {
    std::vector<std::unique_ptr<Connection>> kept;
    std::map<std::pair<const void*, int64_t>, const Connection*> holds;  // (table state, record) -> carrier
};

}  // namespace st
