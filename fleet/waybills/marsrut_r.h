// The vehicle routes' printed list "VOD_marsrutai" without windows: every
// route in number order (a route numbered 0 is in no list), on the band
// engine.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/fleet.h"

#include <vector>

namespace fleet {

// The routes through their number key, read in one walk; a read error other
// than the end is reported (warning 35) and ends the reading there.
std::vector<db::MARS_AUT_Rec> vehicleRoutes(st::Context& ctx);

// The printed list, 25 routes a cycle of its progress window; an empty list
// shows the notice that there is nothing to print.
rpt::RunResult marsrutReport(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s);

}  // namespace fleet
