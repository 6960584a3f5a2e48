// The qualification-upgrades report KVAL_R: the upgrades whose certificate
// was issued in a period, employee by employee in name order, printed and
// written to the export.
#pragma once

#include "report/pavad_print.h"
#include "report/run.h"
#include "storage/context.h"
#include "tables/employees.h"
#include "tables/staff.h"

#include <set>

namespace hr::staff {

inline const QString kUpgradesTitle = QStringLiteral("VIS_kvalifikacijos_kelimai");

// The report's parameters, set to their defaults at every start.
struct UpgradeParams {
    int32_t from = 0, to = 0;  // certificate dates taken, both ends included
    int tn = 0;                // one employee; 0 any
    int status = 0;            // 0 working, 1 dismissed, 2 everyone
    std::set<int> group;       // the selection group's staff numbers (empty: none)
    QTime started;
};

// KVAL_R_F1: whether the upgrade of the employee is taken.  A certificate
// date in the period first; then one employee chosen overrides the group,
// and a group overrides the status.
bool KVAL_R_F1(const UpgradeParams& p, const db::ZM01D_Rec& z, const db::KVALIF_Rec& k);

// One printed row.
struct UpgradeRow {
    db::ZM01D_Rec z{};
    db::KVALIF_Rec k{};
};
// The rows of the report: employees by name, each one's upgrades by
// certificate date, those the filter and the user's rule set take.
std::vector<UpgradeRow> upgradeRows(st::Context& ctx, const UpgradeParams& p);

rpt::RunResult KVAL_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const UpgradeParams& p);

}  // namespace hr::staff
