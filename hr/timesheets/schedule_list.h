// The month's work schedules as the timesheet windows list them: the list
// of the timesheet window's schedules tab and the schedule picker are one
// declaration, which differ where the two lists differ (their order and
// columns, the letters of the days and their colours).
#pragma once

#include "forms/browse_view.h"

#include <functional>

namespace hr {

enum class ScheduleList {
    Tab,     // the timesheet window: every kind, in number order, coloured letters
    Picker,  // the picker: one kind, in the order of kind, year and month, plain marks
};

// The kind letter of a schedule's owner: "P" department, "D" employee, "K"
// collective, "O" object, "Į" the company (any other kind).
QString scheduleKindLetter(int kind);
// The day mark of the picker: "D" 3, "L" 13, "A" 16, "P" 36, "S" 37, blank
// below 1, "K" for any other code.
QString pickerDayMark(int code);

// The list of the schedules of the month that year() and month() give,
// whose owner's name holds the fragment (MEM.GRAF_FRAG).  The picker's list
// holds its kind, year and month fixed from the DTGRAF buffer.
void scheduleListDecl(fm::ViewDecl& d, ScheduleList kind, std::function<int()> year, std::function<int()> month);

}  // namespace hr
