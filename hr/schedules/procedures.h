// The schedules area's menu entries: "SVENTINES_T" (the holiday list in the
// frame) and "BENDR_ZIN" (the general working-time values).
#pragma once

#include "ui/procedures.h"

namespace hr {

void registerScheduleProcedures(ui::Procedures& p);

}  // namespace hr
