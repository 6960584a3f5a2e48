#pragma once

#include "ui/procedures.h"

namespace hr {

// The timesheets' menu entries.
void registerTimesheetProcedures(ui::Procedures& p);

}  // namespace hr
