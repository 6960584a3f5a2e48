// The parameter windows of the staff reports: "Kvalifikacijos kėlimas"
// (KVAL_F: the period, one employee or the selection group, the status)
// and "Ataskaitos filtras" (DSS_F: the unit and the earliest next
// training), each over the company record, which they do not change.
#include "dialogs/mem.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "hr/contracts/change_register.h"
#include "hr/contracts/contract_prints.h"
#include "hr/employees/employees.h"
#include "hr/staff/kval_r.h"
#include "hr/staff/training_prints.h"
#include "hr/staff/windows.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/accounting.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "users/groups.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace hr::staff {

namespace {

// Reads the company's name from the first stored row and returns a copy, so the table need not
// stay open for the print. Without a row the name is empty, and the error left by the read is
// cleared so that the report does not meet it.
QString companyName(st::Context& ctx) {
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z);
    z.set(-1);
    const QString name = z.next() ? z.rec.IP.str() : QString();
    ctx.error().clear();
    return name;
}

}  // namespace

// KVAL_F: true when confirmed, the parameters in `p`.
bool KVAL_F(st::Context& ctx, UpgradeParams& p, QWidget* parent) {
    ui::TableUse useGroups(ctx.table<db::GRUPES>()), useZm(ctx.table<db::ZM01D>()), usePavad(ctx.table<db::PAVAD>(), uint8_t(0));
    rpt::ParameterRows parameters(ctx, QStringLiteral("Kvalifikacijos kėlimas"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return false;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("KVAL_F"));
    // The date fields write into these two through their addresses; `p` takes them over only after
    // confirmation, so a cancelled window changes nothing in it.
    int32_t d1 = p.from, d2 = p.to;
    QLineEdit* from = w.placeDate(QStringLiteral("LAIK_PR"), &d1);
    QLineEdit* to = w.placeDate(QStringLiteral("LAIK_PAB"), &d2);
    auto* period = new QWidget(&w);
    auto* pl = new QHBoxLayout(period);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(from);
    pl->addWidget(to);
    // One row serves for both choices. An employee value of 0 means the selection group, and
    // KVAL_R relies on that after the window closes.
    const emp::EmployeeOrGroup who = emp::employeeOrGroup(ctx, &w, QStringLiteral("TNA"), 5, p.tn);
    fm::CodeEntry* employee = who.employee;
    auto* status = new QWidget(&w);
    auto* sl = new QHBoxLayout(status);
    sl->setContentsMargins(0, 0, 0, 0);
    auto* choice = new QButtonGroup(status);
    const char* texts[] = {"Tik dirbantys", "Tik atleisti", "Visi"};
    // The loop index is both the button's id and the stored status: 0 for those working, 1 for
    // those dismissed, 2 for all. The texts must stay in this order.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(texts[i]), status);
        b->setObjectName(QStringLiteral("AT_TIP%1").arg(i));
        b->setChecked(i == p.status);
        choice->addButton(b, i);
        sl->addWidget(b);
    }
    rows->addRow(QStringLiteral("Laikotarpis:"), period);
    rows->addRow(QStringLiteral("Darbuotojas:"), who.row);
    rows->addRow(QString(), status);
    if (w.run() != fm::RS_COMPLETED) return false;
    p.from = d1;
    p.to = d2;
    p.tn = employee->value();
    p.status = choice->checkedId();
    return true;
}

void KVAL_R(st::Context& ctx, QWidget* parent) {
    // The parameters start at their defaults at every run; the selection
    // group stays as the workstation keeps it.
    UpgradeParams p;
    // The program's own day is used if it is a valid date; otherwise the computer's date stands in
    // for it.
    const QDate today =
        st::dateOfDay(app::state().SIANDIEN).isValid() ? st::dateOfDay(app::state().SIANDIEN) : QDate::currentDate();
    // The default period runs from the first of the current month to today: on 17 March it is 1
    // March to 17 March.
    p.from = st::dayNumber(today.year(), today.month(), 1);
    p.to = st::dayNumber(today.year(), today.month(), today.day());
    if (!KVAL_F(ctx, p, parent)) return;
    // No single employee was chosen, so the group's members are gathered into the parameters here,
    // before the print begins. A member listed twice is kept once.
    if (p.tn == 0) {
        // Opened again because the use held by KVAL_F ended when that window returned.
        ui::TableUse useGroups(ctx.table<db::GRUPES>());
        for (int tn : contracts::selectedEmployees(ctx)) p.group.insert(tn);
    }
    // Taken after the window is confirmed, so the time the user spent in it is not counted.
    p.started = QTime::currentTime();
    rpt::WindowHost host(parent);
    KVAL_R(ctx, host, rpt::sessionFromProgram(), p);
}

// DSS_F: the protocol form's filter, shown again at the next run unless a
// run cleared it; true when confirmed ("&Atšaukti" prints nothing).
bool DSS_F(st::Context& ctx, QWidget* parent) {
    ui::TableUse usePavad(ctx.table<db::PAVAD>(), uint8_t(0));
    rpt::ParameterRows parameters(ctx, QStringLiteral("Ataskaitos filtras"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return false;
    w.setObjectName(QStringLiteral("DSS_F"));
    // A reference to the one filter the program keeps, which is why the choices are still there at
    // the next opening. It is written only after confirmation.
    ProtocolFilter& f = protocolFilter();
    auto* unit = new fm::CodeEntry(ctx, refs::entryLookup(ctx, 2, refs::PAV_T_E_2), QStringLiteral("DASST"), 4, f.unit, &w);
    unit->checked = false;
    unit->pickUnknown = true;
    // A working copy for the date field, so that cancelling does not touch the kept filter.
    int32_t day = f.nextFrom;
    QLineEdit* next = w.placeDate(QStringLiteral("SMOKDAT"), &day);
    parameters.rows->addRow(QStringLiteral("Padalinys:"), unit);
    parameters.rows->addRow(QStringLiteral("Kitas mokymas:"), next);
    if (w.run() != fm::RS_COMPLETED) return false;
    f.unit = int16_t(unit->value());
    f.nextFrom = day;
    return true;
}

// The filter is not passed as an argument: DSS_F leaves it in protocolFilter() and the print picks
// it up there. The window must therefore be confirmed before the print starts.
void DSS_MOKYMAI_R(st::Context& ctx, QWidget* parent) {
    if (!DSS_F(ctx, parent)) return;
    rpt::WindowHost host(parent);
    DSS_MOKYMAI_R(ctx, host, companyName(ctx));
}

// Prints the protocol of the training now in DSSMOK's buffer, without a parameter window. The row
// is copied first, so the print does not depend on the buffer staying where it is.
void DSSMOK_R(st::Context& ctx, QWidget* parent) {
    const db::DSSMOK_Rec training = ctx.table<db::DSSMOK>().rec;
    rpt::WindowHost host(parent);
    DSSMOK_R(ctx, host, companyName(ctx), training);
}

// The register takes neither parameters nor a company name, so it goes straight to the print.
void DSSASM_R(st::Context& ctx, QWidget* parent) {
    rpt::WindowHost host(parent);
    DSSASM_R(ctx, host);
}

}  // namespace hr::staff
