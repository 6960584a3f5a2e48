// The employee list's "Prašymai. pranešimai" and the card's offer start
// these on their own context, with the employee (and the order) in its
// buffers.
#include "forms/request.h"
#include "hr/documents/employee_prints.h"
#include "ui/open_window.h"
#include "ui/procedures.h"

namespace hr::docs {

void registerPrintProcedures(ui::Procedures& p) {
    const struct {
        const char* name;
        Request which;
    } requests[] = {{"PRAS_PRIIMTI_R", Request::Hiring},
                    {"PRAS_DU_R", Request::Salary},
                    {"PRAS_ATOST_R", Request::VacationPay},
                    {"PRAS_ATLEISTI_R", Request::Dismissal}};
    for (const auto& r : requests) {
        const Request which = r.which;
        p.add(QString::fromLatin1(r.name),
              [which](const ui::Launch& l) { fm::GLOBALRESPONSE(*l.ctx) = requestPrint(*l.ctx, which, ui::parentOf(l)); });
    }
    p.add(QStringLiteral("PRAN_DARB_SAL_R"),
          [](const ui::Launch& l) { fm::GLOBALRESPONSE(*l.ctx) = PRAN_DARB_SAL_R(*l.ctx, ui::parentOf(l)); });
    // The card's offer for the order in its PASKYR buffer.
    p.add(QStringLiteral("SIUL_DARB_SAL_R"),
          [](const ui::Launch& l) { fm::GLOBALRESPONSE(*l.ctx) = SIUL_DARB_SAL_R(*l.ctx, ui::parentOf(l)); });
}

}  // namespace hr::docs
