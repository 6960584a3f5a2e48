#include "forms/browse.h"
#include "hr/vacations/card_hook.h"
#include "hr/vacations/order_windows.h"
#include "hr/vacations/report_windows.h"
#include "hr/vacations/windows.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace hr::vac {

using ui::openInFrame;

void registerVacationProcedures(ui::Procedures& p) {
    registerEntitlementHook();
    // The employee list's item, on the list's context (the highlighted
    // employee in its card buffer).
    p.add(QStringLiteral("ATOST_T"), [](const ui::Launch& l) { ATOST_T(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("ATOST_GRAFIKAI"), [](const ui::Launch& l) { ATOST_GRAFIKAI(*l.ctx, ui::parentOf(l)); });
    // The schedule form of the card's list and of ATOST_GRAFIKAI.
    p.add(QStringLiteral("ATOST_GRAF_F"), [](const ui::Launch& l) { ATOST_GRAF_F(*l.ctx, ui::parentOf(l)); });
    // The employee list's printouts of the highlighted employee's order.
    p.add(QStringLiteral("T6_R"), [](const ui::Launch& l) { startSlip(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("T6_R2"), [](const ui::Launch& l) { startOrderPrint(*l.ctx, ui::parentOf(l)); });
    // The card's "Panaudojimas", on the card's own record.
    p.add(QStringLiteral("ATOST_PAN_R"), [](const ui::Launch& l) { startUsageReport(*l.ctx, ui::parentOf(l)); });
    // The entry of every vacation, on the caller's context and request.
    p.add(QStringLiteral("ATOST_F_S"), [](const ui::Launch& l) { ATOST_F_S(*l.ctx, ui::parentOf(l)); });
    // The reports menu's entries, each on a context of its own.
    p.add(QStringLiteral("ATA53_R"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        startEntitlementReport(ctx, ui::parentOf(l));
    });
    p.add(QStringLiteral("ATOST_ZIN_R"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        startRegister(ctx, ui::parentOf(l));
    });
    p.add(QStringLiteral("ATOST_GRAF_R"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        startSchedulesReport(ctx, ui::parentOf(l));
    });
    // The group vacation orders (the employee list's item) and the check
    // of the vacation records (the reports menu's), each a window of its
    // own on a context of its own.
    p.add(QStringLiteral("ATOIS_GR"), [](const ui::Launch& l) {
        if (fm::BrowseWindow* w = ATOIS_GR(ui::windowContext(l), nullptr)) openInFrame(l, w);
    });
    p.add(QStringLiteral("ATA52_R6"), [](const ui::Launch& l) { openInFrame(l, ATA52_R6(ui::windowContext(l), nullptr)); });
    // The vacation lists and usage reports.
    auto own = [&p](const char* name, void (*start)(st::Context&, QWidget*)) {
        p.add(QString::fromLatin1(name), [start](const ui::Launch& l) {
            st::Context ctx(l.ctx->store());
            start(ctx, ui::parentOf(l));
        });
    };
    own("ATA52_R", [](st::Context& c, QWidget* w) { startVacationList(c, false, w); });
    own("ATA52_R2", [](st::Context& c, QWidget* w) { startVacationList(c, true, w); });
    own("ATA52_R3D", [](st::Context& c, QWidget* w) { startDetailReport(c, true, w); });
    own("ATA52_R3", [](st::Context& c, QWidget* w) { startDetailReport(c, false, w); });
    own("ATA52_R4", [](st::Context& c, QWidget* w) { startUsageByYears(c, w); });
    own("ATA52_R5", [](st::Context& c, QWidget* w) { startReserveReport(c, w); });
}

}  // namespace hr::vac
