// Closing many tables at once: while a batch is alive on a thread, the
// tables closed on it give back their opens with their connection's next
// statement, all in one round trip to the server, instead of one by one.
// When the outermost batch ends, what is still waiting is sent; a window
// whose connection goes back to the pool sends it then.
#pragma once

namespace st {

class Connection;

class CloseBatch {
public:
    CloseBatch();
    ~CloseBatch();
    CloseBatch(const CloseBatch&) = delete;
    CloseBatch& operator=(const CloseBatch&) = delete;
    // Whether tables closed on this thread now are in a batch.
    static bool active();
    // A connection with closes waiting, sent when the outermost batch ends.
    static void waitingOn(Connection* c);
    // A connection that has sent its own (it goes back to the pool).
    static void sent(Connection* c);
};

}  // namespace st
