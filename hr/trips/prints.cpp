// The trip order's print started from its list: the window "Papildoma
// informacija" first, then the one report path with the program's windows.
#include "hr/orders/orders.h"
#include "hr/trips/order_print.h"
#include "hr/trips/windows.h"
#include "report/printing.h"

namespace hr::trips {

void KOMANDIRUOTES_R(st::Context& ctx, QWidget* parent) {
    const db::KOM_DIRA_Rec order = ctx.table<db::KOM_DIRA>().rec;
    // The closing text starts as the order's comment.
    orderTexts().TDI = order.KOMENTARAS.str();
    staff::OrderClosing c;
    c.acknowledgeOnce = KOMANDIR_R_F(ctx, parent);
    c.text = orderTexts().TDI;
    c.headPosition = orderTexts().DIR_PAR;
    c.headName = orderTexts().DIR_PAV;
    rpt::WindowHost host(parent);
    KOMANDIRUOTES_R(ctx, host, rpt::sessionFromProgram(), order, c);
}

}  // namespace hr::trips
