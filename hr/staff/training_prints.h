// The safety-training prints: the attestation protocol of one training
// (DSSMOK_R) and the protocol form of the menu (DSS_MOKYMAI_R) on one
// layout, and the register of every participant row (DSSASM_R).  Each
// writes the rows it prints to the export chosen in the export settings.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/staff.h"

namespace hr::staff {

inline const QString kTrainingPrintTitle = QStringLiteral("DSSASM Report");

// The protocol form's filter (DASST, SMOKDAT): a unit (0 every unit) and
// the earliest next-training date (0 no limit).  The program's one, kept
// until a run that printed clears it.
struct ProtocolFilter {
    int16_t unit = 0;
    int32_t nextFrom = 0;
};
ProtocolFilter& protocolFilter();

// The protocol of `training`: its own participants in entry order, the
// commission in the heading and the signatures on every page.  `company` is
// the company's name (ZIM:IP).
rpt::RunResult DSSMOK_R(st::Context& ctx, rpt::Host& host, const QString& company, const db::DSSMOK_Rec& training);
// The protocol form: the rows the filter takes, by unit, next-training date
// and staff number, without the commission; the filter is cleared once a
// row printed.
rpt::RunResult DSS_MOKYMAI_R(st::Context& ctx, rpt::Host& host, const QString& company);
// Every participant row as stored (DSSASM open), and their register.
std::vector<db::DSSASM_Rec> allParticipants(st::Context& ctx);
rpt::RunResult DSSASM_R(st::Context& ctx, rpt::Host& host);

}  // namespace hr::staff
