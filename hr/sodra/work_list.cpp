/*
 * Closes, creates and reopens the context's QGRUP on request, after giving it the station's file
 * name.
 */
#include "hr/sodra/work_list.h"

#include "hr/core/state.h"

namespace hr::sodra {

st::Tbl<db::QGRUP>& workList(st::Context& ctx) {
    auto& q = ctx.table<db::QGRUP>();
    const QString& name = hr::state().QGRUP_;
    // The name changes only while the table is closed.
    if (!q.isOpen() && !name.trimmed().isEmpty() && q.name() != name) q.setName(name);
    return q;
}

bool recreateWorkList(st::Context& ctx) {
    auto& q = workList(ctx);
    if (q.isOpen()) q.close();
    if (!q.create()) return false;
    return q.open(st::M_READWRITE | st::M_DENY_WRITE);
}

}  // namespace hr::sodra
