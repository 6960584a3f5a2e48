#include "fleet/waybills/procedures.h"

#include "fleet/waybills/f44ap_t.h"
#include "fleet/waybills/waybill_prints.h"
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
    // The simple waybills of a month, a window of its own in the frame.
    p.add(QStringLiteral("F44_AP_T"), [](const ui::Launch& l) {
        std::shared_ptr<st::Context> ctx = ui::windowContext(l);
        fm::GLOBALREQUEST(*ctx) = 0;
        auto* w = new F44_AP_T(*ctx, nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->keep(ctx);
        ui::openWindow(l, w);
    });
    // The waybill journal, on a context of its own over the frame.
    p.add(QStringLiteral("kl_zurnal_r"), [](const ui::Launch& l) {
        std::shared_ptr<st::Context> ctx = ui::windowContext(l);
        kl_zurnal_r(*ctx, ui::parentOf(l));
    });
    // The simple printout of the caller's driver's month.
    p.add(QStringLiteral("kel_lapas_r"), [](const ui::Launch& l) { kel_lapas_r(*l.ctx, ui::parentOf(l)); });
    // The issued waybill of the caller's print job, in either layout.
    p.add(QStringLiteral("kel_lapas_r2"), [](const ui::Launch& l) { kel_lapas_r2(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("kel_lapas_r3"), [](const ui::Launch& l) { kel_lapas_r3(*l.ctx, ui::parentOf(l)); });
}

}  // namespace fleet
