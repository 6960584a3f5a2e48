// The menu's entries of the lists kept in tables of their own ("TKAT_T",
// "ATOIST_T", "PROF_LPK"): windows of their own that keep their context
// alive and delete themselves when closed.
#pragma once

#include "ui/procedures.h"

namespace lists {

void registerProcedures(ui::Procedures& p);

}  // namespace lists
