// Every procedure the HR program starts by name.  Each area registers its
// own menu entries and card procedures in a file of its own; this names the
// areas and adds the program's own entries (the about window, the end of
// the program, the printer set-up).  The frame only dispatches by name.
#pragma once

#include "ui/procedures.h"

namespace hr {

void registerProcedures(ui::Procedures& p);

}  // namespace hr
