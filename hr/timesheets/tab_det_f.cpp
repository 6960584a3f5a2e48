// "Darbo laiko detalizacija": the choices of the working-time detail
// (TAB_DET_F): the period, handed back to the caller, and the process-wide
// employee (or, with none, the selection group edited through "[...]"),
// department and collective; and the run TAB_DET_R.
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/period_reports.h"
#include "hr/timesheets/report_fields.h"
#include "hr/timesheets/report_windows.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "users/groups.h"

#include <QPushButton>

namespace hr {

// Asks for the period and people of a working-time detail and prints it. TAB_DET_R fills a
// DetailChoice with the whole month, lets TAB_DET_F change its dates, then adds the employee
// choice and prints. The two halves travel differently: the dates go through the caller's
// pointers, the employee, department and collective through hr::state().ATA. The employee choice
// therefore has to be read after the window has closed.
int TAB_DET_F(st::Context& ctx, int32_t* from, int32_t* to, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse useP(ctx.table<db::PAVAD>(), 0), useZ(z, 1), useE(ctx.table<db::ZM01D>(), 1), useG(ctx.table<db::GRUPES>(), 1);
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Darbo laiko detalizacija"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("TAB_DET_F"));
    if (!w.prepare()) return fm::RS_CANCELLED;

    // The date fields work on these copies, so the caller's dates stay as they were if the window
    // is cancelled. Both pointers must be non-null.
    int32_t a = *from, b = *to;
    w.build({
        fm::tab(QStringLiteral("Darbo laiko detalizacija")),
        fm::codeValue(QStringLiteral("Darbuotojas:"), shownParameter(&hr::state().ATA.TNA), takenParameter(&hr::state().ATA.TNA),
                      employeeChoice(ctx, true))
            .named(QStringLiteral("TNA")),
        selectionGroupButton(ctx, w),
        fm::codeValue(QStringLiteral("Padalinys:"), shownParameter(&hr::state().ATA.ST), takenParameter(&hr::state().ATA.ST),
                      refs::listLookup(ctx, 2, refs::PAV_T_E_2))
            .named(QStringLiteral("ST")),
        fm::codeValue(QStringLiteral("Kolektyvas:"), shownParameter(&hr::state().ATA.KKL), takenParameter(&hr::state().ATA.KKL),
                      refs::listLookup(ctx, 9, refs::PAV_T_E_9))
            .named(QStringLiteral("KKL")),
        fm::dateValue(QStringLiteral("Laikotarpis:"), &a).named(QStringLiteral("NUO")),
        fm::dateValue(QStringLiteral("-"), &b).named(QStringLiteral("IKI")),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtiname duomenis ir uždarome langą"));
    w.cancelButton()->setText(QStringLiteral("&Atsisakyti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atsisakome pakeitimų ir uždarome langą"));
    w.load();
    const int r = w.run();
    if (r == fm::RS_COMPLETED) {
        *from = a;
        *to = b;
    }
    return r;
}

void TAB_DET_R(st::Context& ctx, int year, int month, QWidget* parent) {
    // The period is proposed afresh from the browse's month.
    DetailChoice c;
    // Day 1 to the month's last day, for example 1 to 30 for April. TAB_DET_F shows these as its
    // proposal and overwrites them on completion.
    c.from = st::dayNumber(year, month, 1);
    c.to = st::dayNumber(year, month, daysInMonth(year, month));
    if (TAB_DET_F(ctx, &c.from, &c.to, parent) != fm::RS_COMPLETED) {
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    {
        // SheetChoice::current needs GRUPES open, and the use held by TAB_DET_F ended when it
        // returned. The block limits this one to the read, so it is over before the print starts.
        ui::TableUse useG(ctx.table<db::GRUPES>(), 1);
        c.who = SheetChoice::current(ctx);
    }
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = printDetail(ctx, host, c).run.response;
}

}  // namespace hr
