/*
 * Finds a vehicle's latest norm row and carries its norms into the stored vehicle. setCurrentNorms
 * asks latestNormRow first and leaves AUT alone when there is no row. Otherwise it holds the
 * vehicle before reading it, so the record it changes and writes back is the one read under the
 * hold.
 */
#include "fleet/vehicles/norm_history.h"

#include "fleet/core/norms.h"
#include "storage/errors.h"
#include "ui/warnings.h"

#include <cstring>
#include <limits>

namespace fleet {

std::optional<db::AUT_NORM_Rec> latestNormRow(st::Context& ctx, int32_t inv) {
    auto& n = ctx.table<db::AUT_NORM>();
    if (!n.isOpen()) return std::nullopt;
    const QByteArray keep = n.image();
    const int64_t at = n.position();
    // The key orders a vehicle's rows by date: the last one before the next
    // vehicle is the latest.
    n.clear();
    n.rec.INV = inv;
    // The largest date puts the start behind all the vehicle's rows, so one step back lands on its
    // last: of days 80000 and 80100 it finds 80100. Without rows the step can land on another
    // vehicle, hence the INV test.
    n.rec.GAL_PRAD = std::numeric_limits<int32_t>::max();
    n.setFrom(db::AUT_NORM::INV_KEY);
    std::optional<db::AUT_NORM_Rec> row;
    if (n.previous() && n.rec.INV == inv) row = n.rec;
    ctx.error().clear();
    if (at) n.getPosition(at);
    // The image is put back last, since it may hold edits that the re-read record would overwrite.
    n.setImage(keep);
    ctx.error().clear();
    return row;
}

NormsUpdate setCurrentNorms(st::Context& ctx, int32_t inv) {
    NormsUpdate u;
    const std::optional<db::AUT_NORM_Rec> row = latestNormRow(ctx, inv);
    if (!row) return u;
    u.row = *row;
    auto& a = ctx.table<db::AUT>();
    a.clear();
    a.rec.INV = inv;
    a.hold(1);
    bool ok = a.get(db::AUT::INV_KEY);
    if (!ok && ctx.errorCode() == st::E_NOT_FOUND) {
        a.release();
        ctx.error().clear();
        u.outcome = NormsUpdate::NotStored;
        return u;
    }
    if (ok) {
        copyNorms(*row, a.rec);
        ok = a.put();
    }
    if (!ok) ui::STANDARDWARNING(ctx, 15, QStringLiteral("AUT"));
    a.release();
    ctx.error().clear();
    u.outcome = ok ? NormsUpdate::Written : NormsUpdate::Failed;
    return u;
}

}  // namespace fleet
