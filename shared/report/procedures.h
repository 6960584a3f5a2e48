// The report output's menu entries: the export settings and the e-mail
// window, both on the frame's own thread.
#pragma once

#include "ui/procedures.h"

namespace rpt {

void registerProcedures(ui::Procedures& p);

}  // namespace rpt
