// The reference lists' menu entries, each a maintenance window of its own.
#pragma once

#include "ui/procedures.h"

namespace refs {

void registerProcedures(ui::Procedures& p);

}  // namespace refs
