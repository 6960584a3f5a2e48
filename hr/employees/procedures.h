// The employee register's menu entry ("ZM01D_S": the employee list in the
// frame) and the employee list's items built so far: the family list, the
// military service and the record card printout, each over the list on the
// highlighted employee.
#pragma once

#include "ui/procedures.h"

namespace hr::emp {

void registerProcedures(ui::Procedures& p);

}  // namespace hr::emp
