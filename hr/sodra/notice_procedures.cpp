// The procedures of the 9-SD, 12-SD and 14-SD notices by name: the menu's
// entries each on a context of its own, the card's on the card's.
#include "hr/sodra/notices.h"
#include "ui/open_window.h"
#include "ui/procedures.h"

namespace hr::sodra {

void registerNoticeProcedures(ui::Procedures& p) {
    p.add(QStringLiteral("F12SD_TARP"), [](const ui::Launch& l) {
        if (l.frame) {
            st::Context ctx(l.ctx->store());
            F12SD_TARP(ctx, l.argument, ui::parentOf(l));
        } else {
            F12SD_TARP(*l.ctx, l.argument, ui::parentOf(l));
        }
    });
    p.add(QStringLiteral("SODRA14_T"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        SODRA14_T(ctx, ui::parentOf(l));
    });
    p.add(QStringLiteral("MAS25_R"), [](const ui::Launch& l) { MAS25_R(*l.ctx, ui::parentOf(l)); });
}

}  // namespace hr::sodra
