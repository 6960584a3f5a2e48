// The fuel control's entry in the fleet program's registry of procedures.
#pragma once

#include "ui/procedures.h"

namespace fleet {

void registerFuelControlProcedures(ui::Procedures& p);

}  // namespace fleet
