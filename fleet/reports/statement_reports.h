// The printed indicator statements on the band engine: the department
// statements (road and vessel), the driver statement and the vehicle
// statements (road and vessel).  The department statements also write
// their head and one line per waybill line to the export chosen in the
// export settings.  They only read.
#pragma once

#include "fleet/reports/statements.h"
#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"

#include <QStringList>

namespace fleet {

// The department statement of the kind (ata20_r or ata20_r2): the lines of
// the period in the order unit, driver, vehicle, a vehicle line per vehicle
// group with the driver's and the unit's totals.  No preview and no export
// when the period has no line.  A line the export cannot write is told
// once, the export stops and what it wrote is removed; the line still
// counts in the printed sums.
rpt::RunResult departmentStatement(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const StatementPeriod& p,
                                   const StatementKind& kind);
// The driver statement: the same lines by driver, unit, vehicle; no export.
rpt::RunResult driverStatement(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const StatementPeriod& p);
// The vehicle statement of the kind (zin16_r or zin16_r2): one line per
// vehicle with the group totals; an empty period tells "ataskaitai nėra".
rpt::RunResult vehicleStatement(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const StatementPeriod& p,
                                const StatementKind& kind);

// The export's column headings of a department statement.
QStringList departmentExportHeadings(bool vessel);

}  // namespace fleet
