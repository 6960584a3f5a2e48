// The education report "Išsilavinimas" (ZMIHI_R): the education records of
// the employees still employed, by name, one row per record, optionally of
// one level only.
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

namespace hr::reports {

inline const QString kEducationTitle = QStringLiteral("VIS_issilavinimas");

// The education levels of the records and of the report's choice
// (MEM.ISSILAV_POZ): 1 "Aukštasis universitetinis" to 7 "Profesinis"; a code
// outside them has an empty name.
QString educationLevel(int code);

struct EducationLine {
    const StaffCard* card = nullptr;
    const db::ZMIHI_Rec* record = nullptr;
};

// ZMIHI_F1 and the view's other tests: the employee is not dismissed, is
// counted in the staff, within the user's rules, and has a record of the
// level (any record for 0).
bool ZMIHI_F1(st::Context& ctx, const StaffRows& rows, const StaffCard& z, int level);
// The printed rows: the employees by name (case ignored), each with his
// records of the level in order of graduation.  They point into `rows`.
std::vector<EducationLine> educationLines(st::Context& ctx, const StaffRows& rows, int level);
rpt::RunResult ZMIHI_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int level);

}  // namespace hr::reports
