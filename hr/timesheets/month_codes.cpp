/*
 * Fills reference list 139 with the working-time codes and their names, adding blocks of codes
 * only when the first one tested has no name.
 */
#include "hr/timesheets/month_codes.h"

#include "dialogs/helpers.h"
#include "hr/schedules/codes.h"
#include "tables/suite.h"

#include <initializer_list>

namespace hr {

namespace {

void write(st::Context& ctx, int code) { ATN_PAVAD(ctx, kWorkCodeList, code, workCodeText(code)); }

bool named(st::Context& ctx, int code) { return !dlg::PAVADIN(ctx, kWorkCodeList, code).trimmed().isEmpty(); }

}  // namespace

void INIT_139(st::Context& ctx) {
    // Code 98 meant something else before 97 existed: it takes its present
    // meaning with 97.
    if (!named(ctx, 97)) {
        auto& p = ctx.table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = uint8_t(kWorkCodeList);
        p.rec.KOD = 98;
        if (p.get(db::PAVAD::NR_KEY)) p.del();
        write(ctx, 97);
        write(ctx, 98);
    }
    // Code 1 stands for the whole block: while it has a name, a missing name among 2 to 38 is not
    // filled in.
    if (!named(ctx, 1))
        for (int code = 1; code <= 38; ++code) write(ctx, code);
    for (int code : {39, 40, 41, 98, 99}) write(ctx, code);
    ctx.error().clear();
}

}  // namespace hr
