// The check of the vacation records ("Atostogų įsakymų tikrinimas"): the
// records whose dates contradict each other, and the employees with
// maternity or child-care leave whose entitlement rows give a yearly number
// other than 28 days.  Only the cards the employee lists show and the
// user's rule set lets through are looked at.  Nothing is written.
#pragma once

#include "storage/context.h"
#include "tables/absence.h"

#include <QString>

#include <vector>

namespace hr::vac {

// One row of the check's list: the employee, and the record's order date
// and number (the second check: no date, the entitlement row's year).
struct CheckRow {
    int tn = 0;
    QString name;
    int32_t date = 0;
    QString number;
};

struct CheckResult {
    std::vector<CheckRow> rows;
    // A table could not be read to its end: the rows are those found before;
    // the table and why.
    bool complete = true;
    QString table;
    st::ErrorState error;
};

// The dates of a record contradict each other: it starts after its planned
// end, it is interrupted before it starts, or its working year ends before
// it starts or lasts more than 366 days.
bool inconsistentDates(const db::ATOST_Rec& r);

// "Tikrinti": every record with inconsistent dates, by employee and first
// day, once each.  The cards and the records are read in one walk each.
CheckResult checkOrderDates(st::Context& ctx);
// "Tikrinti II": each employee with a maternity or child-care leave whose
// entitlement rows have one other than 28 days, once, with the year of the
// first such row.
CheckResult checkEntitlementDays(st::Context& ctx);

}  // namespace hr::vac
