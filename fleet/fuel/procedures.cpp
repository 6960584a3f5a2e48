#include "fleet/fuel/procedures.h"

#include "fleet/fuel/fuel_windows.h"
#include "fleet/fuel/kuro_det_r.h"
#include "forms/request.h"
#include "report/printing.h"
#include "tables/fleet.h"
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
    // The fuel details of the document in the caller's KUR_K buffer.
    p.add(QStringLiteral("kuro_det_r"), [](const ui::Launch& l) {
        st::Context& ctx = *l.ctx;
        rpt::WindowHost host(ui::parentOf(l));
        kuro_det_r(ctx, host, rpt::sessionFromProgram(), ctx.table<db::KUR_K>().rec);
    });
}

}  // namespace fleet
