// The demo company's vacations: a blank series for vacation slips, dated
// entitlement changes, and some 300 vacations of several types with their
// day calendars.
#pragma once

#include "storage/context.h"

#include <QDate>

namespace hr::vac {

// Writes them for the demo staff (cards 1 to 200 written already); the
// tables are created.  False on a failed write.
bool writeVacationDemo(st::Context& ctx, const QDate& today);
// The payroll rows the vacation pay is averaged from: the month calendar's
// norms (its rows written already), the pay codes and the last twelve
// months' pay lines of the working staff; an average month's working days
// in the company record.
bool writePayrollDemo(st::Context& ctx, const QDate& today);

}  // namespace hr::vac
