#include "hr/employees/procedures.h"

#include "hr/employees/employees.h"

namespace emp {

void registerProcedures(ui::Procedures& p) {
    p.add(QStringLiteral("ZM01D_S"), [](const ui::Launch& l) { ZM01D_S(l); });
}

}  // namespace emp
