// The employee register's menu entry ("ZM01D_S": the employee list in the
// frame).
#pragma once

#include "ui/procedures.h"

namespace emp {

void registerProcedures(ui::Procedures& p);

}  // namespace emp
