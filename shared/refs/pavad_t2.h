// The pick list of units, collectives and work objects for the schedule and
// timesheet windows: no insert, change or delete, and units and collectives
// limited to what the user's rule set allows.
#pragma once

#include "storage/context.h"

class QWidget;

namespace refs {

// The list is PAV:ZNR of the context's PAVAD buffer (2, 9 or 153); with
// request 4 the chosen entry is left there on response 1.
int PAVAD_T2(st::Context& ctx, QWidget* parent = nullptr);

}  // namespace refs
