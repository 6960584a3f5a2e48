// The staff records' prints started from their windows: each asks what it
// asks, then runs on the one report path with the program's windows.
#include "hr/orders/orders.h"
#include "hr/staff/inventory_prints.h"
#include "hr/staff/order_print.h"
#include "hr/staff/windows.h"
#include "report/printing.h"

namespace hr::staff {

void KVALIFIKACIJOS_R(st::Context& ctx, QWidget* parent) {
    const db::KVALIS_Rec order = ctx.table<db::KVALIS>().rec;
    // The closing text starts as the order's comment.
    orderTexts().TDI = order.KOMENTARAS.str();
    OrderClosing c;
    c.acknowledgeOnce = KOMANDIR_R_F(ctx, parent);
    c.text = orderTexts().TDI;
    c.headPosition = orderTexts().DIR_PAR;
    c.headName = orderTexts().DIR_PAV;
    rpt::WindowHost host(parent);
    KVALIFIKACIJOS_R(ctx, host, rpt::sessionFromProgram(), order, c);
}

void INVENTOR_R(st::Context& ctx, QWidget* parent) {
    rpt::WindowHost host(parent);
    INVENTOR_R(ctx, host, rpt::sessionFromProgram(), ctx.table<db::ZM01D>().rec);
}

void INVENTOR_R_AKTAS(st::Context& ctx, QWidget* parent) {
    rpt::WindowHost host(parent);
    INVENTOR_R_AKTAS(ctx, host, rpt::sessionFromProgram(), ctx.table<db::ZM01D>().rec, ctx.table<db::INVENTORIUS>().rec);
}

}  // namespace hr::staff
