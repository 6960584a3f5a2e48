// Every procedure the HR program starts by name.  Each area registers its
// own menu entries and card procedures in a file of its own; this names the
// areas and adds the frame's own entries.  The frame only dispatches by
// name.
#pragma once

#include "ui/procedures.h"

namespace hr {

void registerProcedures(ui::Procedures& p);

}  // namespace hr
