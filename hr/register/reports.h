// The register's printouts on the band engine: the family members report
// (SEIMA_R).  Each is a walk and a layout; the host shows the progress, the
// preview and prints.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"

namespace reg {

inline const QString kFamilyTitle = QStringLiteral("VIS_Seimos_nariai");

// The family of staff number `tn`, members in name order; LANGELIS through
// the host when there is none.
rpt::RunResult SEIMA_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int tn);

}  // namespace reg
