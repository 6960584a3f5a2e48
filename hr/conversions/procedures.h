// The DOS-data service actions of the menu ("D_SUT", "D_SUT2").
#pragma once

#include "ui/procedures.h"

namespace hr::conv {

void registerProcedures(ui::Procedures& p);

}  // namespace hr::conv
