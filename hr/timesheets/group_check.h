// Days on which an employee has hours in the sheets of two work groups: the
// one check under the group window's "Tikrinti [F5]" (one group against the
// others) and the month's error list (every group), each with its own rows.
#pragma once

#include "storage/context.h"
#include "tables/worktime.h"

#include <QString>

#include <optional>
#include <vector>

namespace hr {

// One clash: day `day` of employee `tn` has hours in slot 1 both of the
// sheet of `ownGroup` (the row the check started from) and of a sheet of
// `otherGroup`.
struct Clash {
    int32_t ownGroup = 0, otherGroup = 0;
    int tn = 0;
    int day = 0;
};
struct ClashScan {
    int rows = 0;  // sheet rows compared (0: the month has no group sheet)
    std::vector<Clash> clashes;
};
// The sheets of the month (of one group only, when given), by staff number
// and post number, each against every sheet of the same employee and month
// in another group, day by day: in the order found.  DGTABEL and DGTABELA
// are open.
ClashScan groupClashes(st::Context& ctx, int year, int month, std::optional<int32_t> group = std::nullopt);

// A row of the check list "Klaidų protokolas".
struct CheckRow {
    int32_t GRUPE = 0;  // the other group
    QString GRPAV;      // a group's name
    int32_t TN = 0;
    QString TNPAV;  // the employee's name on his card
    int DIENA = 0;
    QString VADOVAS;    // the first 35 characters of a group's PAV:STR1
    QString PADALINYS;  // a group's name
};

// The group window's check of one group: names and head of the other group,
// in the order found.  Groups are named from list 9 when they are
// collectives, else from list 2.  PAVAD and ZM01D are open too.
std::vector<CheckRow> groupCheckRows(st::Context& ctx, int32_t group, int year, int month);

// The month's error list: the other group's number and name, the head and
// name of the own group, sorted by day and staff number.
struct ErrorList {
    int rows = 0;  // as ClashScan::rows
    std::vector<CheckRow> errors;
};
ErrorList monthErrorRows(st::Context& ctx, int year, int month);

// The period test of the group-sheet lists' filters over a row: 1 when the
// year is 0 or the row's, and the month 0 or the row's; else 0.
int TABGRUP_F1(const db::DGTABEL_Rec& r, int year, int month);

}  // namespace hr
