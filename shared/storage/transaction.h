// One write transaction of a context, over a list of tables: begun with a
// lock time-out, kept only by commit().  However its scope is left (a
// return, an exception) a transaction not committed is rolled back there,
// and the context's error stays the one that made it fail, not what the
// roll-back left.
//
// Its own failures are told in the clerk's words: a transaction that could
// not begin, or whose commit failed, leaves the context's error with its
// code as the store set it and a Lithuanian text saying what was not done
// and why (the database engine's own words in brackets when they are all
// there is); a text the store worded itself, such as a lost connection's,
// is kept as it is.
//
//     st::Transaction tx(ctx, 5, {&documents, &lines});
//     if (!tx) return fail();          // not begun: ctx.error() says why
//     ... writes; a return or a throw here rolls them back ...
//     if (!tx.commit()) return fail();  // rolled back, ctx.error() says why
#pragma once

#include "storage/context.h"

#include <initializer_list>
#include <vector>

namespace st {

class Transaction {
public:
    // Nothing begun yet: begin() or join() begins.
    explicit Transaction(Context& ctx) : ctx_(ctx) {}
    // Begins at once; whether it did is the guard's truth value.
    Transaction(Context& ctx, int timeoutSec, std::initializer_list<Table*> tables) : ctx_(ctx) { begin(timeoutSec, tables); }
    Transaction(Context& ctx, int timeoutSec, const std::vector<Table*>& tables, Lock lock = Lock::Tables,
                const std::vector<Table*>& whole = {})
        : ctx_(ctx) {
        begin(timeoutSec, tables, lock, whole);
    }
    ~Transaction() { end(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Begins over the tables' databases, waiting at most timeoutSec for
    // their locks.  Once committed the same guard may begin again (a long
    // write committed in parts).  `lock` and `whole` say what it keeps other
    // stations out of (Lock, Context::begin).
    bool begin(int timeoutSec, std::initializer_list<Table*> tables) { return begin(timeoutSec, std::vector<Table*>(tables)); }
    bool begin(int timeoutSec, const std::vector<Table*>& tables, Lock lock = Lock::Tables,
               const std::vector<Table*>& whole = {});
    // The caller's transaction when the context is in one already, begun
    // here otherwise.  Joined, the work is part of the caller's: commit()
    // leaves the commit to the caller, and a roll-back rolls back the whole
    // of it, so that the caller's commit then fails.
    bool join(int timeoutSec, const std::vector<Table*>& tables);
    // Keeps the changes.  False, with the context's error set, when the
    // commit failed (the changes are then rolled back) or the transaction is
    // no longer there to commit.
    bool commit();

    bool active() const { return state_ != State::None; }
    explicit operator bool() const { return active(); }

private:
    enum class State : uint8_t { None, Own, Joined };
    // Rolls back what is not committed, keeping the error.
    void end();
    Context& ctx_;
    State state_ = State::None;
};

}  // namespace st
