// The business trips' procedures by name: the employee list's trip orders.
#pragma once

#include "ui/procedures.h"

namespace hr::trips {

void registerProcedures(ui::Procedures& p);

}  // namespace hr::trips
