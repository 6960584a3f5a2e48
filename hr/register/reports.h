// The register's printouts on the band engine: the family members report
// (SEIMA_R).  Each is a walk and a layout; the host shows the progress, the
// preview and prints.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/employees.h"

namespace hr::reg {

inline const QString kFamilyTitle = QStringLiteral("VIS_Seimos_nariai");

// The family of staff number `tn`, members in name order; LANGELIS through
// the host when there is none.
rpt::RunResult SEIMA_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int tn);

inline const QString kRecordCardTitle = QStringLiteral("VIS_Asmens_kortele");

// The employee record card "ASMENS KORTELĖ" of the employee record given
// (the one current in the caller's list): general data, education, family,
// documents, military registration, the career padded to 41 lines, the
// vacations (31 empty lines when there are none) and the dismissal.
rpt::RunResult KORT_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const db::ZM01D_Rec& employee);

}  // namespace hr::reg
