// The detailed vacation-usage reports: their parameter window ATA52_R3_F
// "Pasirinkite darbuotoją" (employee, unit, department, the date counted
// for, the order, whole or real days due, use by the order date) and the
// two reports it starts.
#include "dialogs/values.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/vacations/detail_report.h"
#include "hr/vacations/report_fields.h"
#include "hr/vacations/report_windows.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

namespace hr::vac {

int ATA52_R3_F(st::Context& ctx, int mode, int* order, bool* wholeDays, QWidget* parent) {
    fm::Call call(ctx);
    ui::TableUses uses{ui::TableUses::Use(ctx.table<db::PAVAD>(), 0), ui::TableUses::Use(ctx.table<db::ZM01A>(), 0)};
    rpt::ParameterRows parameters(ctx, QStringLiteral("Pasirinkite darbuotoją"), parent);
    fm::FormWindow& w = parameters.window;
    *order = 0;
    *wholeDays = false;
    if (!parameters.rows) return call.response;
    // Every opening: the company's first year, orders up to today.
    reports::DetailParams p = reports::DetailParams::current();
    p.openWindow(ctx.table<db::ZIM14>().rec, app::today());
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATA52_R3_F"));
    const ChoiceRows c = choiceRows(ctx, w, &w, rows, p, true, true);
    // The reports count from the company's year up to today's orders.
    c.year->setEnabled(mode != 1);
    c.until->setEnabled(mode != 1);
    const Choices sort = orderChoices(&w, QStringLiteral("pavardę, vardą"));
    const Choices whole = roundingChoices(&w);
    rows->addRow(sideBySide(&w, {sort.box, whole.box}));
    rows->addRow(c.byOrder);
    parameters.decl.complete = [&](st::Table&) {
        if (!c.take()) return false;
        c.into(p);
        p.store();
        *order = sort.value();
        *wholeDays = whole.value() == 1;
        return true;
    };
    p.store();
    call.response = w.run();
    return call.response;
}

void startDetailReport(st::Context& ctx, bool fresh, QWidget* parent) {
    ReportChoice::resetForRun(st::dateOfDay(app::today()));
    int order = 0;
    bool whole = false;
    if (ATA52_R3_F(ctx, 1, &order, &whole, parent) != fm::RS_COMPLETED) return;
    reports::DetailParams p = reports::DetailParams::current();
    p.order = order;
    p.wholeDays = whole;
    rpt::WindowHost host(parent);
    if (fresh) reports::ATA52_R3D(ctx, host, rpt::sessionFromProgram(), p);
    else reports::ATA52_R3(ctx, host, rpt::sessionFromProgram(), p);
}

}  // namespace hr::vac
