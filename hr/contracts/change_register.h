// The register of contract changes (PAS_ZIN_R): the HR orders of the
// chosen employees in a period, one row each.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"

#include <QString>

#include <vector>

namespace hr::contracts {

inline const QString kChangeRegisterTitle = QStringLiteral("Ataskaita");

// The register's parameters, copied when it starts.
struct ChangeRegisterParams {
    int32_t from = 0, to = 0;  // order dates, both inclusive
    int tn = 0;                // one employee (overrides the group); 0: the group, or everyone when it is empty
    int unit = 0;              // the unit the order names; 0: every unit
    std::vector<int> group;    // the employee selection group's staff numbers
    int32_t today = 0;         // the heading's date; 0: the day of the run
};

struct ChangeRow {
    int tn = 0;
    QString name;
    int position = 0;  // 1-4
    int32_t date = 0;  // the order date
    int32_t from = 0;  // from when it holds (a dismissal: its date)
    QString positionName, unitName, kind, notes;
};

rpt::RunResult PAS_ZIN_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ChangeRegisterParams& p);
// The employee selection group the register shares with the qualification
// register (report 2, kind 6, group 1).
std::vector<int> selectedEmployees(st::Context& ctx);

}  // namespace hr::contracts
