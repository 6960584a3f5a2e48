// The request/response pair by which one window calls another on the same
// window context: the caller sets the request, the called browse or form
// takes it on entry and always leaves a response.
#pragma once

#include "storage/context.h"

namespace fm {

// R_VIEW: an update form shows the record and writes nothing (every field
// read-only, no OK).
enum Request : int { R_NONE = 0, R_INSERT = 1, R_CHANGE = 2, R_DELETE = 3, R_SELECT = 4, R_VIEW = 6 };
enum Response : int { RS_NONE = 0, RS_COMPLETED = 1, RS_CANCELLED = 2 };

struct RequestPair {
    int request = 0;
    int response = 0;
};

inline int& GLOBALREQUEST(st::Context& ctx) { return ctx.local<RequestPair>().request; }
inline int& GLOBALRESPONSE(st::Context& ctx) { return ctx.local<RequestPair>().response; }

// What a called window keeps of the pair: its own request, the request it
// was opened with, and its own response (cancelled until it says otherwise).
class Call {
public:
    explicit Call(st::Context& ctx) : ctx_(ctx) {
        request = original = GLOBALREQUEST(ctx);
        GLOBALREQUEST(ctx) = 0;
        GLOBALRESPONSE(ctx) = 0;
    }
    // Leaves the response for the caller (cancelled when none was set).
    void finish() {
        if (finished_) return;
        finished_ = true;
        GLOBALRESPONSE(ctx_) = response ? response : RS_CANCELLED;
    }
    ~Call() { finish(); }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    int request = 0;
    int original = 0;
    int response = RS_CANCELLED;

private:
    st::Context& ctx_;
    bool finished_ = false;
};

// Calls `window` with a request on the same context and returns its response.
template <typename F>
int callWith(st::Context& ctx, int request, F&& window) {
    GLOBALREQUEST(ctx) = request;
    window();
    int r = GLOBALRESPONSE(ctx);
    GLOBALREQUEST(ctx) = 0;
    return r ? r : RS_CANCELLED;
}

}  // namespace fm
