// The vehicles' procedures started by name from the fleet program's menu.
#pragma once

#include "ui/procedures.h"

namespace fleet {

void registerVehicleProcedures(ui::Procedures& p);

}  // namespace fleet
