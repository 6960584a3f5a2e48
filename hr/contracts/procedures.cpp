#include "hr/contracts/procedures.h"

#include "forms/request.h"
#include "hr/contracts/contract_prints.h"
#include "hr/contracts/contracts.h"
#include "hr/employees/employees.h"
#include "ui/open_window.h"

namespace hr::contracts {

void registerProcedures(ui::Procedures& p) {
    // The card's lists start these on the card's context with its request
    // and the chosen document in the buffer.
    p.add(QStringLiteral("SUT_F_S"), [](const ui::Launch& l) { SUT_F_S(*l.ctx, emp::windowParent()); });
    p.add(QStringLiteral("PASK_F_S"), [](const ui::Launch& l) { PASK_F_S(*l.ctx, emp::windowParent()); });
    // The employee list's printout of the highlighted employee's contract.
    p.add(QStringLiteral("DARB_SUT_SPAUSD"),
          [](const ui::Launch& l) { fm::GLOBALRESPONSE(*l.ctx) = DARB_SUT_SPAUSD(*l.ctx, ui::parentOf(l)); });
    // The employee list's order printouts of the highlighted employee.
    for (const char* name : {"D1_R2", "D1_R3", "D1_R", "D5_R2", "D5_R", "D8_R2", "D8_R"}) {
        const QString which = QString::fromLatin1(name);
        p.add(which, [which](const ui::Launch& l) { startOrderPrint(*l.ctx, which, ui::parentOf(l)); });
    }
    // The frame's registers, each on a context of its own.
    p.add(QStringLiteral("ZUR_R"), [](const ui::Launch& l) { ZUR_R_S(l.ctx->store(), ui::parentOf(l)); });
    p.add(QStringLiteral("DARB_SUT_R"), [](const ui::Launch& l) { DARB_SUT_R_S(l.ctx->store(), ui::parentOf(l)); });
    p.add(QStringLiteral("TDS_ZIN"), [](const ui::Launch& l) { TDS_ZIN(l.ctx->store(), ui::parentOf(l)); });
    p.add(QStringLiteral("PAS_ZIN_R"), [](const ui::Launch& l) { PAS_ZIN_R_S(l.ctx->store(), ui::parentOf(l)); });
    // The card's orders list, for the highlighted order; the card ignores the answer.
    p.add(QStringLiteral("SUT_PAKEIT_R"), [](const ui::Launch& l) { SUT_PAKEIT_R_S(*l.ctx, ui::parentOf(l)); });
}

}  // namespace hr::contracts
