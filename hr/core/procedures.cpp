#include "hr/core/procedures.h"

#include "hr/conversions/procedures.h"
#include "hr/core/program.h"
#include "hr/employees/procedures.h"
#include "hr/groups/grupes_t.h"
#include "hr/schedules/procedures.h"
#include "hr/timesheets/procedures.h"
#include "hr/vacations/card_hook.h"
#include "lists/procedures.h"
#include "program/about.h"
#include "refs/procedures.h"
#include "report/procedures.h"
#include "ui/open_window.h"
#include "users/procedures.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QWidget>

namespace hr {

void registerProcedures(ui::Procedures& p) {
    emp::registerProcedures(p);
    refs::registerProcedures(p);
    lists::registerProcedures(p);
    rpt::registerProcedures(p);
    conv::registerProcedures(p);
    registerScheduleProcedures(p);
    usr::registerProcedures(p);
    registerTimesheetProcedures(p);
    registerGroupProcedures(p);
    vac::registerEntitlementHook();

    p.add(QStringLiteral("INFO"), [](const ui::Launch& l) { prog::INFO(ui::parentOf(l), program()); });
    p.add(QStringLiteral("EXIT"), [](const ui::Launch& l) {
        if (QWidget* w = ui::parentOf(l)) w->close();
    });
    p.add(QStringLiteral("PRINTER_SETUP"), [](const ui::Launch& l) {
        QPrinter printer;
        QPageSetupDialog dlg(&printer, ui::parentOf(l));
        dlg.exec();
    });
}

}  // namespace hr
