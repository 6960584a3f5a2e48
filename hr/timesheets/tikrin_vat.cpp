// "Atkelti": the month's group sheets carried into the employees' monthly
// sheets, for one group, one employee and a range of days when chosen.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/employees/employees.h"
#include "hr/timesheets/group_carry.h"
#include "hr/timesheets/group_days.h"
#include "hr/timesheets/monthly.h"
#include "hr/timesheets/monthly_windows.h"
#include "hr/timesheets/sheet_fields.h"
#include "hr/timesheets/window_rows.h"
#include "refs/pavad_t1.h"
#include "refs/pavad_t2.h"
#include "report/param_window.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

namespace hr {

namespace {

// Zero means "not chosen", so the four texts cover each mix of group and employee.
QString explanation(int32_t group, int employee) {
    if (group == 0 && employee == 0) return QStringLiteral("Keliamos bus visos darbo grupės!");
    if (employee == 0) return QStringLiteral("Keliama bus pasirinkta grupė!");
    if (group == 0) return QStringLiteral("Keliamas bus pasirinktas darbuotojas!");
    return QStringLiteral("Keliamas bus pasirinkta inf.!");
}

}  // namespace

// Collects the choice of group, employee and days, and passes it to carryGroupSheets when the user
// confirms. The handlers capture this function's locals by reference, which holds because w.run()
// returns before they go. The outcome is left in call.response.
void TIKRIN_VAT(st::Context& ctx, int year, int month, QWidget* parent) {
    fm::Call call(ctx);
    if (timesheetRefused(ctx, fm::R_CHANGE)) return;
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse uses[] = {{z, 1},
                           {ctx.table<db::DGTABEL>(), 1},
                           {ctx.table<db::DTALIAS>(), 1},
                           {ctx.table<db::ZM01D>(), 1},
                           {ctx.table<db::ZM01A>(), 1},
                           {ctx.table<db::PAVAD>(), 1},
                           {ctx.table<db::PASKYR>(), 1},
                           {ctx.table<db::DTGRAF>(), 1},
                           {ctx.table<db::ATOST>(), 1},
                           {ctx.table<db::ATOIST>(), 1},
                           {ctx.table<db::BIULDAT>(), 1},
                           {ctx.table<db::KOM_DIRB>(), 1}};
    (void)uses;
    z.set(-1);
    z.next();
    ctx.error().clear();
    // Settles two things that must agree: which list the group entry looks in, and which kind of
    // rule guards the chosen group.
    const bool collectives = groupsAreCollectives(ctx);

    rpt::ParameterRows parameters(ctx, QStringLiteral("Pasirinkite"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("TIKRIN_VAT"));
    auto* period = new QLabel(QStringLiteral("%1 m. %2 mėn.").arg(year).arg(month), &w);
    auto* explain = new QLabel(explanation(0, 0), &w);
    explain->setObjectName(QStringLiteral("explanation"));
    auto* group =
        new fm::CodeEntry(ctx, refs::entryLookup(ctx, groupList(collectives), refs::PAVAD_T2), QStringLiteral("GRUPE"), 6, 0, &w);
    group->checked = false;
    auto* employee = new fm::CodeEntry(ctx, emp::staffLookup(ctx, year, month), QStringLiteral("DARBUOTOJAS"), 6, 0, &w);
    employee->checked = false;
    employee->pickUnknown = true;
    auto* schedule = fm::sizedEntry(&w, QStringLiteral("GRAFIKAS"), 9);
    auto* schedulePick = new QPushButton(QStringLiteral("..."), &w);
    // Without focus on the button, a click leaves the cursor in the schedule entry. Otherwise the
    // entry would finish editing and be checked before the picker could set its flag.
    schedulePick->setFocusPolicy(Qt::NoFocus);
    auto* d1 = new DayEntry(year, month, QStringLiteral("D1"), 0, 0, &w);
    auto* d2 = new DayEntry(year, month, QStringLiteral("D2"), 0, 0, &w);
    // Both days stand in one row, so the second entry's own label is not shown.
    d2->label->hide();

    auto explainAgain = [&] { explain->setText(explanation(group->value(), employee->value())); };
    // Runs after the group entry changes. An answer other than "1" from the rule check puts the
    // group back to 0, and explainAgain comes last so that the text matches the value that
    // remained. The check is skipped for group 0 and for a user without a rule set.
    group->changed = [&](bool) {
        // A user with a rule set takes only a group his set allows.
        if (group->value() != 0 && app::mem().GLO_TAISRINK != 0 &&
            dlg::TAISRIN_F1(ctx, QString::number(groupRuleKind(collectives)), QString::number(group->value())) !=
                QLatin1String("1")) {
            group->setValue(0);
            dlg::MSGF(ctx, 5001);
            group->edit->setFocus();
        }
        explainAgain();
    };
    employee->changed = [&](bool) { explainAgain(); };
    // The number is only checked: the sheets take their group row's.
    auto scheduleAccepted = [&] {
        // Empty text and text that is no number both turn into 0, which counts as no schedule and
        // is accepted.
        const int32_t nr = schedule->text().trimmed().toInt();
        if (nr == 0) return true;
        if (chosenScheduleValid(ctx, nr, year, month)) return true;
        schedule->setFocus();
        return false;
    };
    // The picker takes the focus from the schedule entry, and a line edit that loses focus reports
    // editingFinished. The flag keeps the half-typed number from being checked, with its message,
    // while the picker is opening.
    bool picking = false;
    QObject::connect(schedule, &QLineEdit::editingFinished, &w, [&] {
        if (!picking) scheduleAccepted();
    });
    auto pickSchedule = [&] {
        picking = true;
        // It picks among the company's schedules (kind 0).
        const int r = fm::callWith(ctx, fm::R_SELECT, [&] { DGR_T(ctx, year, month, 0, &w); });
        picking = false;
        // The picker leaves the chosen row in the DTGRAF buffer, so the number is read from there.
        // setText does not raise editingFinished; the number is checked when the entry is next
        // left or the form confirmed.
        if (r == fm::RS_COMPLETED) schedule->setText(QString::number(int(ctx.table<db::DTGRAF>().rec.NR)));
    };
    QObject::connect(schedulePick, &QPushButton::clicked, &w, pickSchedule);
    // WidgetShortcut limits F2 to the moments when the schedule entry itself has the focus.
    new QShortcut(QKeySequence(Qt::Key_F2), schedule, pickSchedule, Qt::WidgetShortcut);

    rows->addRow(QString(), period);
    rows->addRow(QString(), explain);
    rows->addRow(QStringLiteral("Darbo grupė:"), group);
    rows->addRow(QStringLiteral("Darbuotojas:"), employee);
    rows->addRow(QStringLiteral("Grafikas:"), row(&w, {schedule, schedulePick}));
    rows->addRow(QStringLiteral("Diena:"), row(&w, {d1, d2}));
    parameters.decl.complete = [&](st::Table&) {
        // Checked again here, since leaving the entry with a bad number shows a message but does
        // not stop the user from confirming. False keeps the window open with the cursor back in
        // the entry.
        if (!scheduleAccepted()) return false;
        CarryRequest r;
        r.year = year;
        r.month = month;
        r.group = group->value();
        r.employee = employee->value();
        r.range = {d1->value(), d2->value()};
        carryGroupSheets(ctx, r);
        return true;
    };
    call.response = w.run();
}

}  // namespace hr
