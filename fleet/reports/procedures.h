// The fleet statements' menu entries by name.
#pragma once

#include "ui/procedures.h"

namespace fleet {

void registerStatementProcedures(ui::Procedures& p);

}  // namespace fleet
