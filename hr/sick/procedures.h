#pragma once

#include "ui/procedures.h"

namespace hr::sick {

// The certificate form of the employee card, the import, the reports and
// the sickness-benefit notices of the menu.
void registerProcedures(ui::Procedures& p);

}  // namespace hr::sick
