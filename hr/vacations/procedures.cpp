#include "hr/vacations/card_hook.h"
#include "hr/vacations/windows.h"

#include "ui/open_window.h"

namespace hr::vac {

void registerVacationProcedures(ui::Procedures& p) {
    registerEntitlementHook();
    // The employee list's item, on the list's context (the highlighted
    // employee in its card buffer).
    p.add(QStringLiteral("ATOST_T"), [](const ui::Launch& l) { ATOST_T(*l.ctx, ui::parentOf(l)); });
    // The entry of every vacation, on the caller's context and request.
    p.add(QStringLiteral("ATOST_F_S"), [](const ui::Launch& l) { ATOST_F_S(*l.ctx, ui::parentOf(l)); });
}

}  // namespace hr::vac
