#include "fleet/waybills/procedures.h"

#include "fleet/waybills/waybills.h"
#include "forms/browse.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace fleet {

void registerWaybillProcedures(ui::Procedures& p) {
    // The drivers of a period, a window of its own in the frame.
    p.add(QStringLiteral("f44at"), [](const ui::Launch& l) {
        std::shared_ptr<st::Context> ctx = ui::windowContext(l);
        fm::BrowseWindow* w = makeF44at(*ctx, nullptr, ctx);
        w->setAttribute(Qt::WA_DeleteOnClose);
        ui::openWindow(l, w);
    });
}

}  // namespace fleet
