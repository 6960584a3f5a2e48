/*
 * Keeps one shared set of waybill values and looks up the partner code kept in it. The check walks
 * from the detailed accounts to the first partner of the second one, and changes the code only on
 * success.
 */
#include "fleet/waybills/waybill_state.h"

#include "fleet/core/helpers.h"
#include "tables/accounting.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

namespace fleet {

WaybillState& waybillState() {
    static WaybillState s;
    return s;
}

namespace {

// The detailed account of a group, left in the SP buffer.
bool detailedAccount(st::Tbl<db::SP>& sp, uint8_t group) {
    sp.clear();
    sp.rec.STIP = QStringLiteral("Detali");
    sp.rec.GRUPE = group;
    sp.setFrom(db::SP::GR_KEY);
    // Positioning may land on a later key, so the record read is compared with the one sought.
    const bool found = sp.next() && sp.rec.STIP.str() == QLatin1String("Detali") && sp.rec.GRUPE == group;
    sp.context().error().clear();
    return found;
}

}  // namespace

bool SASK_TIKRINIMAS(st::Context& ctx) {
    auto& sp = ctx.table<db::SP>();
    auto& mrm = ctx.table<db::MRM1>();
    ui::TableUse useSp(sp, 0), useMrm(mrm, 0);
    if (!useSp.ok() || !useMrm.ok()) return false;
    // Group 21 must be looked up last: the code below reads its account from the SP buffer.
    if (!detailedAccount(sp, 16) || !detailedAccount(sp, 21)) {
        laisk(ctx);
        return false;
    }
    if (sp.rec.DETAL.str() == QStringLiteral("Nėra")) {
        waybillState().SD_IST_KODAS = 0;
        return true;
    }
    const QString account = sp.rec.SSAD.str();
    mrm.clear();
    mrm.rec.SSAD = account;
    mrm.setFrom(db::MRM1::SSAD_KEY);
    const bool found = mrm.next() && mrm.rec.SSAD.str() == account;
    ctx.error().clear();
    if (!found) {
        laisk(ctx);
        return false;
    }
    waybillState().SD_IST_KODAS = mrm.rec.KODAS;
    return true;
}

}  // namespace fleet
