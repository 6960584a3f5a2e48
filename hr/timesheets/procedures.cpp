#include "hr/timesheets/procedures.h"

#include "forms/browse.h"
#include "hr/timesheets/windows.h"
#include "hr/timesheets/group_windows.h"
#include "hr/timesheets/monthly_windows.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace hr {

void registerTimesheetProcedures(ui::Procedures& p) {
    p.add(QStringLiteral("TACHOMAT"), [](const ui::Launch& l) {
        auto ctx = ui::windowContext(l);
        if (fm::BrowseWindow* w = TACHOMAT(ctx, nullptr)) ui::openWindow(l, w);
    });
    // The group sheets' window in the frame, on a context of its own.
    p.add(QStringLiteral("TABGRUP"), [](const ui::Launch& l) {
        ui::openWindow(l, TABGRUP(ui::windowContext(l), nullptr));
    });
    // The monthly timesheets' window, likewise.
    p.add(QStringLiteral("TABNEW"), [](const ui::Launch& l) {
        ui::openWindow(l, TABNEW(ui::windowContext(l), nullptr));
    });
}

}  // namespace hr
