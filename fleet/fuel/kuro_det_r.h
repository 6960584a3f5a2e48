// The printed details of one fuel purchase document "VOD_kuro_detalizacija"
// on the band engine: its header (date, series, number, supplier), its fuel
// lines with their quantities, split quantities and totals, and its card
// lines grouped by card number (receipts in number order) with a total per
// card.  It only reads.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/fleet.h"

namespace fleet {

inline const QString kFuelDetailsTitle = QStringLiteral("VOD_kuro_detalizacija");

// The document's lines are those of its date and number whose series is
// the document's in any letter case; its card lines are those of exactly
// its series.  A document without lines opens no preview.
rpt::RunResult kuro_det_r(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::KUR_K_Rec& document);

}  // namespace fleet
