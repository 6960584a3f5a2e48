// The employee list's vacation slip and vacation order of the highlighted
// employee, with the program's preview; the order asks its extra lines
// first.
#include "dialogs/mem.h"
#include "hr/orders/orders.h"
#include "hr/vacations/group_order_print.h"
#include "hr/vacations/order_print.h"
#include "hr/vacations/order_windows.h"
#include "hr/vacations/report_windows.h"
#include "report/printing.h"
#include "tables/employees.h"

namespace hr::vac {

namespace {

OrderPerson highlighted(st::Context& ctx) {
    OrderPerson p;
    p.card = ctx.table<db::ZM01D>().rec;
    p.name = app::state().PAVARDE.isEmpty() ? p.card.PVT.str() : app::state().PAVARDE;
    return p;
}

}  // namespace

void startSlip(st::Context& ctx, QWidget* parent) {
    rpt::WindowHost host(parent);
    T6_R(ctx, host, rpt::sessionFromProgram(), highlighted(ctx));
}

void startOrderPrint(st::Context& ctx, QWidget* parent) {
    rpt::WindowHost host(parent);
    T6_R2(ctx, host, rpt::sessionFromProgram(), highlighted(ctx), [&ctx, parent] {
        IVE2_EIL_F(ctx, parent);
        const OrderTextState& m = orderTexts();
        return OrderTexts{m.TDI, m.DIR_PAR, m.DIR_PAV};
    });
}

// The group order's printout asks the same extra lines; one acknowledgement
// under the signature is for the window that asks for it to hand on.
void startGroupOrderPrint(st::Context& ctx, const db::ATOISA_Rec& order, QWidget* parent) {
    rpt::WindowHost host(parent);
    ATOIS_R(ctx, host, rpt::sessionFromProgram(), order, [&ctx, parent] {
        IVE2_EIL_F(ctx, parent);
        const OrderTextState& m = orderTexts();
        return OrderTexts{m.TDI, m.DIR_PAR, m.DIR_PAV};
    });
}

}  // namespace hr::vac
