// The procedures of employment contracts and HR orders by name.
#pragma once

#include "ui/procedures.h"

namespace hr::contracts {
void registerProcedures(ui::Procedures& p);
}
