// The waybill windows the fleet program starts by name.
#pragma once

#include "ui/procedures.h"

namespace fleet {

void registerWaybillProcedures(ui::Procedures& p);

}  // namespace fleet
