/*
 * Registers three named frame actions as lambdas, each acting on the parent widget of the launch
 * that triggers it.
 */
#include "program/procedures.h"

#include "program/about.h"
#include "report/printer_setup.h"
#include "ui/open_window.h"

#include <QWidget>

namespace prog {

void registerFrameProcedures(ui::Procedures& p, const Program& program) {
    // Keeps a reference to program, so the profile must outlive p.
    p.add(QStringLiteral("INFO"), [&program](const ui::Launch& l) { INFO(ui::parentOf(l), program); });
    p.add(QStringLiteral("EXIT"), [](const ui::Launch& l) {
        if (QWidget* w = ui::parentOf(l)) w->close();
    });
    p.add(QStringLiteral("PRINTER_SETUP"), [](const ui::Launch& l) { rpt::PRINTER_SETUP(ui::parentOf(l)); });
}

}  // namespace prog
