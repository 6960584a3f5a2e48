// Carrying the month's group sheets into the individual monthly sheets:
// each group row's first three events of a day, checked against the
// employee's absences, become the day of the sheet of its employee and
// position.  Built from the rules every sheet filling shares (month_fill.h).
#pragma once

#include "hr/timesheets/month_fill.h"
#include "storage/context.h"
#include "tables/employees.h"
#include "tables/worktime.h"

namespace hr {

// What the days of a carried sheet depend on besides the group row.
struct CarryFill {
    MonthFill month;
    bool absences = true;       // company option 121 is not '1'
    bool dropRestWork = false;  // the customer's rule: work on a rest day is not carried
};
// The company's settings for the period.  ZIM14 and DTGRAF are open.
CarryFill prepareCarry(st::Context& ctx, int year, int month);

// Whether the customer code (ZIM:FIRMA, compared upper-cased) is one whose
// carried sheets leave out work on a rest day (code 5) on days without a
// rest day or holiday.
bool dropsRestWork(const QString& customer);

// The days of the range of the sheet from the group row: event 1 the row's,
// or the absence's code (sick leave before a vacation, a vacation before a
// trip); on days without a vacation or sick leave the row's events 2 and 3
// follow.  `reform` clears each day first (a sheet formed again).  A day
// before the position's hire or after the employee's dismissal in the
// sheet's month is left as it is.  The absence tables are open.
void carryDays(st::Context& ctx, const CarryFill& f, DayRange range, bool reform, db::DTABEL_Rec& sheet,
               const db::ZM01D_Rec& card, const db::DGTABEL_Rec& row);

// A carrying run: the month's group rows, of one group and one employee
// when they are not 0, in employee order.
struct CarryRequest {
    int year = 0, month = 0;
    int32_t group = 0;
    int employee = 0;
    DayRange range;
};
struct CarryRun {
    int added = 0, rewritten = 0, kept = 0, failed = 0;
};
// Each row's sheet is added, or formed again over the range after the
// overwrite question, and written through DTALIAS (a failed write is
// reported naming "DTALIAS"); a sheet changed elsewhere while the question
// waits is not overwritten.  DGTABEL, DTALIAS, ZM01D, PASKYR, DTGRAF, ZIM14
// and the absence tables are open.
CarryRun carryGroupSheets(st::Context& ctx, const CarryRequest& r);

}  // namespace hr
