// The vacation usage report: its sort choice, its parameter window
// ATA52_R32_F "Pasirinkite darbuotoją" (employee, unit, department, the
// orders' first year and last date, working days by the schedules) and the
// run they start.
#include "dialogs/values.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/vacations/report_fields.h"
#include "hr/vacations/report_windows.h"
#include "hr/vacations/vacation_usage.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QSpinBox>

namespace hr::vac {

// Works on a copy of the stored choice and returns the window's response; if the rows could not be
// built, the response is returned as the call began it.
int ATA52_R32_F(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    ui::TableUses uses{ui::TableUses::Use(ctx.table<db::PAVAD>(), 0), ui::TableUses::Use(ctx.table<db::ZM01A>(), 0)};
    rpt::ParameterRows parameters(ctx, QStringLiteral("Pasirinkite darbuotoją"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return call.response;
    // Every opening: the company's first year, orders up to today.
    usage::UsageChoice c = usage::UsageChoice::current();
    c.openWindow(ctx.table<db::ZIM14>().rec, app::today());
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATA52_R32_F"));
    const ChoiceRows r = choiceRows(ctx, w, &w, rows, c, false, false);
    auto* bySchedules = new QCheckBox(QStringLiteral("Darbo dienas skaičiuoti pagal grafikus"), &w);
    bySchedules->setObjectName(QStringLiteral("DARB_GRAF_POZ"));
    bySchedules->setChecked(c.bySchedules);
    rows->addRow(bySchedules);
    parameters.decl.complete = [&](st::Table&) {
        // The rows are checked before their values are moved into c, so a refused entry leaves
        // both c and the stored choice as they were.
        if (!r.take()) return false;
        r.into(c);
        c.bySchedules = bySchedules->isChecked();
        c.store();
        return true;
    };
    // Stored before the window runs as well, so the opening values stay as the current choice even
    // when the user cancels.
    c.store();
    call.response = w.run();
    return call.response;
}

// The sorting is asked for first; cancelling it ends the run before the stored choice is reset.
void startUsageByYears(st::Context& ctx, QWidget* parent) {
    const std::optional<int> order =
        rpt::SORT_CHOICE(usage::kUsageOrders, QStringLiteral("Pasirinkite "), QStringLiteral("Pasirinkitę rūšiavimo tvarką"),
                         QStringLiteral("&Tęsti"), QStringLiteral("&Atšaukti"), parent);
    if (!order) return;
    // This has to come before the window, which starts from the current choice; a later reset
    // would wipe what the user entered.
    usage::UsageChoice::resetForRun(st::dateOfDay(app::today()));
    if (ATA52_R32_F(ctx, parent) != fm::RS_COMPLETED) return;
    usage::UsageChoice c = usage::UsageChoice::current();
    // The sorting is not among the window's fields, so it is added to this run's copy after the
    // stored choice is read back, and it is not stored.
    c.order = *order;
    rpt::WindowHost host(parent);
    usage::ATA52_R4(ctx, host, rpt::sessionFromProgram(), c);
}

}  // namespace hr::vac
