#include "users/procedures.h"

#include "users/mvart.h"
#include "ui/open_window.h"

namespace usr {

void registerProcedures(ui::Procedures& p) {
    // Each on a context of its own, as on a thread of its own.
    p.add(QStringLiteral("MVART"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        MVART(ctx, ui::parentOf(l));
    });
    p.add(QStringLiteral("TAISRINK_T"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        TAISRINK_T(ctx, ui::parentOf(l));
    });
}

}  // namespace usr
