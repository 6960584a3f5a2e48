// The trips report's parameter window KOM_F ("Komandiruotės": one employee
// or the selection group, and the period, over the company record, which
// it does not change) and the report started from the frame's menu.
#include "forms/code_entry.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/trips/komand_r.h"
#include "hr/trips/windows.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "users/groups.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace hr::trips {

namespace {

// The selection group of the trips report, as the timesheet prints share it.
constexpr int kGroupReport = 1;

}  // namespace

bool KOM_F(st::Context& ctx, TripParams& p, QWidget* parent) {
    ui::TableUse useGroups(ctx.table<db::GRUPES>()), useZm(ctx.table<db::ZM01D>());
    rpt::ParameterRows parameters(ctx, QStringLiteral("Komandiruotės"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return false;
    w.setObjectName(QStringLiteral("KOM_F"));
    // The employee is emptied at every opening; the period stays.
    p.tn = 0;
    const emp::EmployeeOrGroup who = emp::employeeOrGroup(ctx, &w, QStringLiteral("TNA"), 5, 0, kGroupReport);
    int32_t d1 = p.from, d2 = p.to;
    QLineEdit* from = w.placeDate(QStringLiteral("MIN_D1"), &d1);
    QLineEdit* to = w.placeDate(QStringLiteral("MIN_D2"), &d2);
    auto* period = new QWidget(&w);
    auto* pl = new QHBoxLayout(period);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(from);
    pl->addWidget(to);
    parameters.rows->addRow(QStringLiteral("Darbuotojas:"), who.row);
    parameters.rows->addRow(QStringLiteral("Laikotarpis:"), period);
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    if (w.run() != fm::RS_COMPLETED) return false;
    p.from = d1;
    p.to = d2;
    p.tn = who.employee->value();
    p.group.clear();
    if (p.tn == 0) {
        const int n = usr::EL_SK_GR(ctx, kGroupReport, 6, 1, 0);
        for (int i = 1; i <= n; ++i) p.group.insert(usr::GRUPES_EL(ctx, kGroupReport, 6, 1, i).trimmed().toInt());
    }
    return true;
}

void KOMAND_R(st::Context& ctx, QWidget* parent) {
    TripParams& p = tripPeriod();
    if (!KOM_F(ctx, p, parent)) return;
    rpt::WindowHost host(parent);
    KOMAND_R(ctx, host, rpt::sessionFromProgram(), p);
}

}  // namespace hr::trips
