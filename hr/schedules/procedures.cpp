#include "hr/schedules/procedures.h"

#include "forms/browse.h"
#include "hr/schedules/windows.h"
#include "ui/open_window.h"

namespace hr {

void registerScheduleProcedures(ui::Procedures& p) {
    // Each on a context of its own: the list stays in the frame, the values
    // window runs at once.
    p.add(QStringLiteral("SVENTINES_T"), [](const ui::Launch& l) {
        auto ctx = std::make_shared<st::Context>(l.ctx->store());
        if (fm::BrowseWindow* w = SVENTINES_T(ctx, nullptr)) ui::openWindow(l, w);
    });
    p.add(QStringLiteral("BENDR_ZIN"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        BENDR_ZIN(ctx, ui::parentOf(l));
    });
}

}  // namespace hr
