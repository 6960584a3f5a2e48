// The procedures every program's frame has: the about window, the end of
// the program and the printer set-up.  Each program's own registration
// adds them beside its areas'.
#pragma once

#include "program/program.h"
#include "ui/procedures.h"

namespace prog {

void registerFrameProcedures(ui::Procedures& p, const Program& program);

}  // namespace prog
