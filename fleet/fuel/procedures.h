// The fuel purchases' procedures in the program's registry.
#pragma once

#include "ui/procedures.h"

namespace fleet {

void registerFuelProcedures(ui::Procedures& p);

}  // namespace fleet
