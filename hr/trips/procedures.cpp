#include "hr/trips/procedures.h"

#include "forms/browse.h"
#include "hr/trips/windows.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace hr::trips {

void registerProcedures(ui::Procedures& p) {
    // The employee list's trip orders, a window of its own on a context of
    // its own (its copy and its series memory are that context's).
    p.add(QStringLiteral("KOMANDIRUOTES_T"), [](const ui::Launch& l) {
        if (fm::BrowseWindow* w = KOMANDIRUOTES_T(ui::windowContext(l), nullptr)) ui::openInFrame(l, w);
    });
    // The frame's trips report, on a context of its own.
    p.add(QStringLiteral("KOMAND_R"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        KOMAND_R(ctx, ui::parentOf(l));
    });
}

}  // namespace hr::trips
