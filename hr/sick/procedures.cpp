#include "hr/sick/procedures.h"

#include "hr/sick/windows.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace hr::sick {

void registerProcedures(ui::Procedures& p) {
    // The card's certificate list, on the card's context and request.
    p.add(QStringLiteral("BIULDAT_F"), [](const ui::Launch& l) { BIULDAT_F(*l.ctx); });
    // The menu's entries, each on a context of its own.
    p.add(QStringLiteral("IMP_BIUL"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        IMP_BIUL(ctx, ui::parentOf(l));
    });
    p.add(QStringLiteral("NP_SDA"), [](const ui::Launch& l) {
        auto ctx = ui::windowContext(l);
        if (QWidget* w = NP_SDA(ctx, nullptr)) ui::openWindow(l, w);
    });
    p.add(QStringLiteral("NEDARB_R"), [](const ui::Launch& l) { NEDARB_R_S(l.ctx->store(), ui::parentOf(l)); });
    p.add(QStringLiteral("ATA_SERGA_R"), [](const ui::Launch& l) { ATA_SERGA_R_S(l.ctx->store(), ui::parentOf(l)); });
}

}  // namespace hr::sick
