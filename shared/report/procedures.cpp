/*
 * Adds two named procedures, each opening its window over the parent taken from the launch.
 */
#include "report/procedures.h"

#include "dialogs/mem.h"
#include "report/email_window.h"
#include "report/export_window.h"
#include "ui/open_window.h"

namespace rpt {

void registerProcedures(ui::Procedures& p) {
    p.add(QStringLiteral("X_EXP_PAR_F"), [](const ui::Launch& l) { X_EXP_PAR_F(ui::parentOf(l)); });
    p.add(QStringLiteral("EMAIL_PDF_S"), [](const ui::Launch& l) {
        // Set before the call, so EMAIL_PDF_S starts with it.
        app::state().TEST = app::state().QMAIL_PROG_ID;
        EMAIL_PDF_S(ui::parentOf(l));
    });
}

}  // namespace rpt
