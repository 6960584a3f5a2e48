// "Darbo sutarties pasikeitimai": the period, the employee or the employee
// selection group, and the unit of the register of contract changes; then
// the register.
#include "dialogs/mem.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "forms/form_core.h"
#include "forms/request.h"
#include "hr/contracts/change_register.h"
#include "hr/contracts/contract_prints.h"
#include "hr/employees/employees.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/groups.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hr::contracts {

// The register's filter, kept for the program's run as the other reports'
// parameters are: the window opens showing what was last chosen.
ChangeFilter& changeFilter() {
    // One instance serves every context in the process, and callers get a reference to it, so a
    // change made through it is seen by the next window and the next register.
    static ChangeFilter f;
    return f;
}

// Returns 1 when the window was accepted; any other result leaves the filter as it was. The
// entries are built from the filter and copied back only at the end.
int PAS_ZIN_F(st::Context& ctx, QWidget* parent) {
    ChangeFilter& m = changeFilter();
    ui::TableUse useGroups(ctx.table<db::GRUPES>()), useZm(ctx.table<db::ZM01D>()), usePavad(ctx.table<db::PAVAD>(), uint8_t(0));
    rpt::ParameterRows parameters(ctx, QStringLiteral("Darbo sutarties pasikeitimai"), parent);
    fm::FormWindow& w = parameters.window;
    // Without rows there is nowhere to place the entries, so this counts as a cancel.
    if (!parameters.rows) return fm::RS_CANCELLED;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("PAS_ZIN_F"));
    // The date entries work on these copies, so dates typed before a cancel do not reach the
    // filter.
    int32_t d1 = m.MIN_D1, d2 = m.MIN_D2;
    QLineEdit* from = w.placeDate(QStringLiteral("MIN_D1"), &d1);
    QLineEdit* to = w.placeDate(QStringLiteral("MIN_D2"), &d2);
    auto* period = new QWidget(&w);
    auto* pl = new QHBoxLayout(period);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(from);
    pl->addWidget(new QLabel(QStringLiteral("-"), period));
    pl->addWidget(to);
    // The row offers either one employee or the selection group; only the employee's number is
    // kept in the filter, and 0 there stands for the group.
    const emp::EmployeeOrGroup who = emp::employeeOrGroup(ctx, &w, QStringLiteral("ZM0_TN"), 6, m.ZM0_TN);
    fm::CodeEntry* employee = who.employee;
    auto* unit = new fm::CodeEntry(ctx, refs::entryLookup(ctx, 2, refs::PAV_T_E_2), QStringLiteral("P_ST"), 6, m.P_ST, &w);
    unit->checked = false;
    unit->pickUnknown = true;
    rows->addRow(QStringLiteral("Laikotarpis:"), period);
    rows->addRow(QStringLiteral("Darbuotojas:"), who.row);
    rows->addRow(QStringLiteral("Padalinys:"), unit);
    const int r = w.run();
    // This must come before the assignments below, which would otherwise store the entries of a
    // cancelled window.
    if (r != 1) return r;
    m.MIN_D1 = d1;
    m.MIN_D2 = d2;
    m.ZM0_TN = int16_t(employee->value());
    m.P_ST = int16_t(unit->value());
    return r;
}

// Asks for the filter, then runs the register with the same context, which lives until the
// register returns.
void PAS_ZIN_R_S(st::Store& store, QWidget* parent) {
    st::Context ctx(store);
    if (PAS_ZIN_F(ctx, parent) != 1) return;
    // PAS_ZIN_F has already stored the accepted values here, so no result needs passing between
    // the two.
    const ChangeFilter& m = changeFilter();
    ChangeRegisterParams p;
    p.from = m.MIN_D1;
    p.to = m.MIN_D2;
    p.tn = m.ZM0_TN;
    p.unit = m.P_ST;
    // The group is read only when no single employee was chosen: number 12 leaves `group` at its
    // default, 0 fills it from the current selection.
    if (p.tn == 0) p.group = selectedEmployees(ctx);
    p.today = app::state().SIANDIEN;
    rpt::WindowHost host(parent);
    PAS_ZIN_R(ctx, host, rpt::sessionFromProgram(), p);
}

}  // namespace hr::contracts
