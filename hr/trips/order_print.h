// The printout of a trip order (KOMANDIRUOTES_R): the logo and company
// heading, "ĮSAKYMAS" / "DĖL KOMANDIRUOTĖS", the order's date and number,
// one numbered sentence a line saying who is sent where from which day to
// which and why, the closing text and the head who signs.
#pragma once

#include "hr/staff/order_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/staff.h"

namespace hr::trips {

// The order's lines by start date, numbered from 1; an order without lines
// previews nothing.
rpt::RunResult KOMANDIRUOTES_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::KOM_DIRA_Rec& order,
                               const staff::OrderClosing& closing);

}  // namespace hr::trips
