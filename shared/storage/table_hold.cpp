// A table's holds and watches: a hold armed for the next read, held and
// released per window, and the watch a later write checks.
#include "storage/context.h"
#include "storage/table_sql.h"
#include "storage/window_conn.h"

#include <algorithm>

namespace st {

using namespace sql;

// A read armed by hold(): hold the record first, then read it afresh so the
// buffer is what the holder may change.
bool Table::armedHold(int64_t id) {
    int secs = s_->holdSeconds;
    s_->holdSeconds = -1;
    // Another window of this program holds it on the same connection as we
    // would: the store cannot tell the two apart, so it is refused here.
    if (const Context* by = s_->holderOf(id); by && by != &ctx_) return fail(E_HELD);
    Connection* c = bookConn();
    if (!c) return false;
    if (!c->hold(QString::fromStdString(s_->loc.table), id, secs, ctx_.error())) return false;
    if (!s_->holderOf(id)) s_->held.push_back({id, &ctx_});
    s_->heldOn = c;
    // Where the hold lies: a write finds it gone when that connection's
    // session was lost since.
    ctx_.local<LostSessions>().holds[{s_, id}] = holdCarrier(c);
    return true;
}

// ---- locking

void Table::hold(int seconds) {
    ST_GUARD;
    s_->holdSeconds = std::max(0, seconds);
}

bool Table::holdCurrent(int seconds) {
    ST_GUARD;
    if (!s_->open) return fail(E_NOT_OPEN);
    if (isText()) return ok();
    if (s_->curId == 0) return fail(E_NOT_FOUND);
    s_->holdSeconds = std::max(0, seconds);
    return getPosition(s_->curId);
}

void Table::release() {
    ST_GUARD;
    s_->holdSeconds = -1;
    releaseHolds(&ctx_);
}

// The holds of one window (all of them when `by` is null).
void Table::releaseHolds(const Context* by) {
    if (!s_->heldOn) return;
    if (!by || by == &ctx_) std::erase_if(ctx_.local<LostSessions>().holds, [&](const auto& h) { return h.first.first == s_; });
    QString tname = QString::fromStdString(s_->loc.table);
    std::erase_if(s_->held, [&](const TableState::Held& h) {
        if (by && h.by != by) return false;
        s_->heldOn->release(tname, h.id);
        return true;
    });
    if (s_->held.empty()) s_->heldOn = nullptr;
}

void Table::watch() {
    ST_GUARD;
    s_->watched = true;
}

}  // namespace st
