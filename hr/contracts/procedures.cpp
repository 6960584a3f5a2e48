#include "hr/contracts/procedures.h"

#include "hr/contracts/contracts.h"
#include "hr/employees/employees.h"

namespace contracts {

void registerProcedures(ui::Procedures& p) {
    // The card's lists start these on the card's context with its request
    // and the chosen document in the buffer.
    p.add(QStringLiteral("SUT_F_S"), [](const ui::Launch& l) { SUT_F_S(*l.ctx, emp::windowParent()); });
    p.add(QStringLiteral("PASK_F_S"), [](const ui::Launch& l) { PASK_F_S(*l.ctx, emp::windowParent()); });
}

}  // namespace contracts
