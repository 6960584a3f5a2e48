#include "storage/whole_hold.h"

#include "storage/context.h"

#include <algorithm>
#include <mutex>

namespace st {

// The whole table's hold is the hold of record 0, which no record has; it
// is kept with the table's holds, so release() and close() let it go.
bool holdWhole(Table& t, int seconds) {
    constexpr int64_t kWhole = 0;
    TableState& s = t.state();
    Context& ctx = t.context();
    std::unique_lock<std::recursive_mutex> guard;
    if (s.mutex) guard = std::unique_lock<std::recursive_mutex>(*s.mutex);
    auto fail = [&ctx](int code) {
        ctx.error().code = code;
        ctx.error().text = errorMessage(code);
        return false;
    };
    if (!s.open) return fail(E_NOT_OPEN);
    if (const Context* by = s.holderOf(kWhole); by && by != &ctx) return fail(E_HELD);
    Connection* c = ctx.connection(s.loc.kind);
    if (!c) return false;
    if (!c->hold(QString::fromStdString(s.loc.table), kWhole, std::max(0, seconds), ctx.error())) return false;
    if (!s.holderOf(kWhole)) s.held.push_back({kWhole, &ctx});
    s.heldOn = c;
    ctx.error().clear();
    return true;
}

}  // namespace st
