// The sons and daughters of working employees younger than an age limit on
// a date, with the age each has then: "Vaikai (iki 12 metų)" (VAIKAI12_R),
// by employee and child, for the employees with two or more such children,
// with one, or all; and "Vaikai" (VAIKAI14_R), grouped by unit, numbered
// within it and counted, a child kept under both parents listed once.
#pragma once

#include "hr/reports/staff_rows.h"
#include "report/pavad_print.h"
#include "report/run.h"

namespace hr::reports {

inline const QString kYoungChildrenTitle = QStringLiteral("Ataskaita");

struct YoungChildrenChoice {
    int32_t date = 0;  // DT: the ages are taken on it
    int limit = 12;    // 12, or AMZIUS (0 to 255)
    int count = 2;     // VK_PZ: 0 two or more, 1 exactly one, 2 all
};

struct YoungChild {
    const StaffCard* card = nullptr;
    const db::SEIMA_Rec* child = nullptr;
    QString parent;    // the name kept on the family row, else the card's
    QString relation;  // "Sūnus", "Dukra"
    int age = 0;       // on the date
};

// VAIKAI14_F1 (VAIKAI12_F1 with the limit 12) and the row tests: a son or
// daughter under `limit` on `date` of an employee who still works then (one
// dismissed after the date does), within the user's rules and not of work
// nature "8".  An empty date lets every child through the age test.
bool youngChild(st::Context& ctx, const db::SEIMA_Rec& s, const StaffCard& z, int32_t date, int limit);
// VAIKAI12_R's rows: by employee's name, then child's name, the employees
// chosen by their number of such children; a child kept under two parents
// comes under each.  The rows point into `rows`.
std::vector<YoungChild> childrenUnder12(st::Context& ctx, const StaffRows& rows, const YoungChildrenChoice& c);
// VAIKAI14_R's rows: by unit, then employee's name; a child with an
// identity code once, under the lower staff number.
std::vector<YoungChild> childrenUnderAge(st::Context& ctx, const StaffRows& rows, const YoungChildrenChoice& c);
rpt::RunResult VAIKAI12_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const YoungChildrenChoice& c);
rpt::RunResult VAIKAI14_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const YoungChildrenChoice& c);

}  // namespace hr::reports
