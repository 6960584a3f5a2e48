#include "storage/run.h"

#include "storage/pool.h"

#include <algorithm>
#include <vector>

namespace st {

namespace {

// The contexts of this thread that are inside a run.
std::vector<Context*>& running() {
    thread_local std::vector<Context*> contexts;
    return contexts;
}

}  // namespace

Run::Run(Context& ctx) : ctx_(ctx) {
    if (ctx.runs_++ > 0) return;
    running().push_back(&ctx);
    // Pages read before the run may be older than its snapshot.
    ctx.dropPages();
    ErrorState e;
    std::unique_ptr<Connection> c = takeSpare(ctx.store(), StoreKind::Shared);
    if (c && c->beginRead(e)) ctx.runReads_ = std::move(c);
    else ctx.store().giveBack(StoreKind::Shared, std::move(c));
}

Run::~Run() {
    if (--ctx_.runs_ > 0) return;
    // A last slice that cannot be committed leaves its error.
    const ErrorState e = ctx_.err_;
    if (ctx_.endSlice()) ctx_.err_ = e;
    // What the run read is not what others may have written since.
    ctx_.dropPages();
    ctx_.store().giveBack(StoreKind::Shared, std::move(ctx_.runReads_));
    ctx_.runWrote_.clear();
    auto& r = running();
    r.erase(std::remove(r.begin(), r.end(), &ctx_), r.end());
}

bool Run::snapshot() const { return ctx_.runReads_ != nullptr; }

bool Run::yieldReads(const Store& store) {
    for (auto it = running().rbegin(); it != running().rend(); ++it) {
        Context& ctx = **it;
        if (&ctx.store() != &store || !ctx.runReads_) continue;
        // A walk under way on the snapshot goes on from its last row as
        // the tables are now.
        for (auto& t : ctx.owned_) {
            TableState& st = t->state();
            if (!st.mutex && st.liveOn == ctx.runReads_.get()) st.dropPage();
        }
        ctx.store().giveBack(StoreKind::Shared, std::move(ctx.runReads_));
        return true;
    }
    return false;
}

void pauseRuns() {
    for (Context* c : running()) {
        const ErrorState e = c->error();
        c->endSlice();
        c->error() = e;
    }
}

}  // namespace st
