// The list of the working employees' children "DARBUOTOJŲ VAIKŲ SĄRAŠAS"
// (MAS20_R): the sons and daughters of the family rows, optionally born
// within a period, grouped by employee with a count for each and for the
// company.  A child kept under both parents with its identity code prints
// once, under the lower staff number, though the export has it under each.
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

namespace hr::reports {

inline const QString kChildrenTitle = QStringLiteral("VIS_Vaiku_sarasas");

struct ChildrenChoice {
    int32_t from = 0, to = 0;  // MEM.LAIK_PR, MEM.LAIK_PAB: the birth dates, 0 = no bound
};

struct ChildLine {
    const StaffCard* card = nullptr;
    const db::SEIMA_Rec* child = nullptr;
    QString relation;     // "Sūnus", "Duktė"
    bool printed = true;  // false: the child was printed under another parent
};

// M20_R_F1: the family row of this card is listed on `today`.  An employee
// dismissed today no longer works; one dismissed later still does.
bool M20_R_F1(st::Context& ctx, const db::SEIMA_Rec& s, const StaffCard& z, const ChildrenChoice& c, int32_t today);
// The listed rows in the order of the family key; a row whose card is
// missing is left out.  The lines point into `rows`.
std::vector<ChildLine> childLines(st::Context& ctx, const StaffRows& rows, const ChildrenChoice& c, int32_t today);
rpt::RunResult MAS20_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const ChildrenChoice& c);

}  // namespace hr::reports
