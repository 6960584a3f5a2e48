#include "hr/timesheets/procedures.h"

#include "forms/browse.h"
#include "hr/timesheets/windows.h"
#include "ui/open_window.h"

namespace hr {

void registerTimesheetProcedures(ui::Procedures& p) {
    p.add(QStringLiteral("TACHOMAT"), [](const ui::Launch& l) {
        auto ctx = std::make_shared<st::Context>(l.ctx->store());
        if (fm::BrowseWindow* w = TACHOMAT(ctx, nullptr)) ui::openWindow(l, w);
    });
}

}  // namespace hr
