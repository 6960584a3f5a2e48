#include "refs_lookup.h"

#include "tables/suite.h"

namespace dlg {

QString refNameOf(st::Context& ctx, int list, int code) {
    if (code == 0) return QString();
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(code);
    if (!p.get(db::PAVAD::NR_KEY)) {
        p.clear();
        return QString();
    }
    return p.rec.PAV.str();
}

}  // namespace dlg
