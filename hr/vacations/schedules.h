// What the vacation schedules compute of a planned vacation (ATGRAF row):
// the working years offered for it, its calendar days and its working days.
// Plain values only: the schedule form and the schedules report share them.
#pragma once

#include "hr/vacations/facts.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace hr::vac {

// One working year: its first and last day.
struct WorkingYear {
    int32_t from = 0, to = 0;
};

// The hire date a schedule row's working years run from: the row's own
// position (ATG:ET_NR 0 to 3 is position 1 to 4).
int32_t scheduleHireDate(const db::ZM01D_Rec& card, int etNr);
// The working years from the year of the hire date up to `lastYear`, each
// from the anniversary to the day before the next one; none for no hire
// date.
std::vector<WorkingYear> workingYears(int32_t hire, int lastYear);
// "2016.03.15 - 2017.03.14" with the separator given.
QString workingYearText(const WorkingYear& y, const QString& separator = QStringLiteral(" - "));

// The working days of a planned vacation: its days that are neither public
// holidays nor Sundays, nor Saturdays in a five-day week.  `week` is the
// position's days a week as weekDays() reads it (a blank or zero field
// counts five, as the vacation computations do; "6" six).  0 when it ends
// before it starts.
int scheduleWorkingDays(const db::ATGRAF_Rec& r, int week, const Holidays& h);

}  // namespace hr::vac
