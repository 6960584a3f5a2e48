/*
 * Gives four procedure names their handlers, so that a launch by name runs the function on the
 * launch's context; reg::SEIMA_T and reg::KORT_R_S also get the launch's parent.
 */
#include "hr/employees/procedures.h"

#include "hr/employees/employees.h"
#include "hr/register/education.h"
#include "hr/register/family.h"
#include "ui/open_window.h"

namespace hr::emp {

void registerProcedures(ui::Procedures& p) {
    p.add(QStringLiteral("ZM01D_S"), [](const ui::Launch& l) { ZM01D_S(l); });
    p.add(QStringLiteral("SEIMA_T"), [](const ui::Launch& l) { reg::SEIMA_T(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("ARM_TARP"), [](const ui::Launch& l) { reg::ARM_TARP(*l.ctx); });
    p.add(QStringLiteral("KORT_R_S"), [](const ui::Launch& l) { reg::KORT_R_S(*l.ctx, ui::parentOf(l)); });
}

}  // namespace hr::emp
