#include "users/procedures.h"

#include "ui/open_window.h"
#include "ui/window_context.h"
#include "users/mvart.h"
#include "users/rece_pra.h"

namespace usr {

void registerProcedures(ui::Procedures& p) {
    // Each on a context of its own, as on a thread of its own.
    p.add(QStringLiteral("MVART"), [](const ui::Launch& l) {
        auto ctx = ui::windowContext(l);
        MVART(*ctx, ui::parentOf(l));
    });
    // The message window inside the frame, with its own context.
    p.add(QStringLiteral("RECE_PRA"), [](const ui::Launch& l) {
        auto ctx = ui::windowContext(l);
        if (MessageWindow* w = RECE_PRA(ctx, nullptr)) ui::openWindow(l, w);
    });
    p.add(QStringLiteral("TAISRINK_T"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        TAISRINK_T(ctx, ui::parentOf(l));
    });
}

}  // namespace usr
