#include "hr/timesheets/procedures.h"

#include "forms/browse.h"
#include "hr/timesheets/windows.h"
#include "hr/timesheets/group_windows.h"
#include "hr/timesheets/monthly_windows.h"
#include "ui/open_window.h"

namespace hr {

void registerTimesheetProcedures(ui::Procedures& p) {
    p.add(QStringLiteral("TACHOMAT"), [](const ui::Launch& l) {
        auto ctx = std::make_shared<st::Context>(l.ctx->store());
        if (fm::BrowseWindow* w = TACHOMAT(ctx, nullptr)) ui::openWindow(l, w);
    });
    // The group sheets' window in the frame, on a context of its own.
    p.add(QStringLiteral("TABGRUP"), [](const ui::Launch& l) {
        ui::openWindow(l, TABGRUP(std::make_shared<st::Context>(l.ctx->store()), nullptr));
    });
    // The monthly timesheets' window, likewise.
    p.add(QStringLiteral("TABNEW"), [](const ui::Launch& l) {
        ui::openWindow(l, TABNEW(std::make_shared<st::Context>(l.ctx->store()), nullptr));
    });
}

}  // namespace hr
