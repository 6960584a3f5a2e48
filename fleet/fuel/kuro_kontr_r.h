// The fuel control's two printed reports "VOD_kuro_kontrole" on the band
// engine, both over the one balance walk: the general one lists the
// vehicles whose balance left the range in the month, by make (a make's
// vehicles by inventory number); the detailed one prints one vehicle's
// month row by row with its marks.  They only read.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"

#include <cstdint>

namespace fleet {

inline const QString kFuelControlTitle = QStringLiteral("VOD_kuro_kontrole");

// The general report of (year, month); no preview when no vehicle is listed.
rpt::RunResult kuro_kontr_r2(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year, int month);
// The detailed report of one vehicle.
rpt::RunResult kuro_kontr_r01(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year, int month, int32_t inv);

}  // namespace fleet
