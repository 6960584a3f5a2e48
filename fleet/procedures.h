// Every procedure the fleet program starts by name: the shared areas its
// menu reaches, the export settings in their fleet form and the frame's own
// entries.  Entries whose areas are not built answer warning 6 from the
// registry.
#pragma once

#include "ui/procedures.h"

namespace fleet {

void registerProcedures(ui::Procedures& p);

}  // namespace fleet
