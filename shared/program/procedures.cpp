#include "program/procedures.h"

#include "program/about.h"
#include "ui/open_window.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QWidget>

namespace prog {

void registerFrameProcedures(ui::Procedures& p, const Program& program) {
    p.add(QStringLiteral("INFO"), [&program](const ui::Launch& l) { INFO(ui::parentOf(l), program); });
    p.add(QStringLiteral("EXIT"), [](const ui::Launch& l) {
        if (QWidget* w = ui::parentOf(l)) w->close();
    });
    p.add(QStringLiteral("PRINTER_SETUP"), [](const ui::Launch& l) {
        QPrinter printer;
        QPageSetupDialog dlg(&printer, ui::parentOf(l));
        dlg.exec();
    });
}

}  // namespace prog
