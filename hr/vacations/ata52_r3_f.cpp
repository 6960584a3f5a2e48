// The detailed vacation-usage reports: their parameter window ATA52_R3_F
// "Pasirinkite darbuotoją" (employee, unit, department, the date counted
// for, the order, whole or real days due, use by the order date) and the
// two reports it starts.
#include "dialogs/values.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/vacations/date_entry.h"
#include "hr/vacations/detail_report.h"
#include "hr/vacations/report_fields.h"
#include "hr/vacations/report_windows.h"
#include "report/param_window.h"
#include "report/params.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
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
    rpt::setReportParameter(QStringLiteral("ATA.DAN"), 0);
    reports::DetailParams p = reports::DetailParams::current();
    p.firstYear = int16_t(ctx.table<db::ZIM14>().rec.REZERV2.value());
    p.ordersUntil = app::today();
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATA52_R3_F"));
    const ReportFilters f = reportFilters(ctx, &w, p.tn, p.unit, p.department);
    QSpinBox* year = yearEntry(&w, p.firstYear);
    auto* until = new DateEntry(QStringLiteral("LAIK_PAB"), p.ordersUntil, &w);
    auto* date = new DateEntry(QStringLiteral("LAIK_DAT"), p.date, &w);
    // The reports count from the company's year up to today's orders.
    year->setEnabled(mode != 1);
    until->setEnabled(mode != 1);
    const Choices sort = choiceBox(&w, QStringLiteral("Rezultatus pateikti pagal"), QStringLiteral("RUS_TVRK"),
                                   {{QStringLiteral("pavardę, vardą"), 0},
                                    {QStringLiteral("kolektyvą"), 1},
                                    {QStringLiteral("padalinį"), 2},
                                    {QStringLiteral("tab. nr."), 3},
                                    {QStringLiteral("departamentą"), 4}},
                                   0);
    const Choices whole = choiceBox(&w, QStringLiteral("Priklauso dienų skaičių pateikti:"), QStringLiteral("PZROUND"),
                                    {{QStringLiteral("sveiką"), 1}, {QStringLiteral("realų"), 0}}, 0);
    auto* byOrder = new QCheckBox(QStringLiteral("Atostogų panaudojimą skaičiuoti pagal įsakymo datą"), &w);
    byOrder->setObjectName(QStringLiteral("PAN_POZ"));
    byOrder->setChecked(p.byOrderDate);
    rows->addRow(QStringLiteral("Darbuotojas:"), f.employee);
    rows->addRow(QStringLiteral("Padalinys:"), f.unit);
    rows->addRow(QStringLiteral("Departamentas:"), f.department);
    rows->addRow(kYearLabel, year);
    rows->addRow(QStringLiteral("Atost. įsakymus tikrinti iki:"), until);
    rows->addRow(QStringLiteral("Skaičiuoti datai:"), date);
    rows->addRow(sideBySide(&w, {sort.box, whole.box}));
    rows->addRow(byOrder);
    parameters.decl.complete = [&](st::Table&) {
        if (!f.take() || !until->take() || !date->take()) return false;
        p.tn = f.employee->value();
        p.unit = f.unit->value();
        p.department = f.department->value();
        p.firstYear = year->value();
        p.ordersUntil = until->value();
        p.date = date->value();
        p.byOrderDate = byOrder->isChecked();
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
    reports::DetailParams::resetForRun(st::dateOfDay(app::today()));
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
