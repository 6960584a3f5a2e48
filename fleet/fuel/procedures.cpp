#include "fleet/fuel/procedures.h"

#include "fleet/fuel/fuel_windows.h"
#include "forms/request.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace fleet {

void registerFuelProcedures(ui::Procedures& p) {
    // The month's fuel purchase documents, a window of its own in the frame.
    p.add(QStringLiteral("kuras_k"), [](const ui::Launch& l) {
        std::shared_ptr<st::Context> ctx = ui::windowContext(l);
        fm::GLOBALREQUEST(*ctx) = 0;
        auto* w = new kuras_k(*ctx, nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->keep(ctx);
        ui::openWindow(l, w);
    });
}

}  // namespace fleet
