// The staff records' procedures by name: the employee list's and card's
// entries, the frame's reports.
#pragma once

#include "ui/procedures.h"

namespace hr::staff {

void registerProcedures(ui::Procedures& p);

}  // namespace hr::staff
