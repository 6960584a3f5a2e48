// The sheet list's update dispatcher and the deletion window: a month's
// sheets, or one day of them, deleted by collective, unit, employee and
// position number.
#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/employees/employees.h"
#include "hr/timesheets/monthly.h"
#include "hr/timesheets/monthly_edit.h"
#include "hr/timesheets/monthly_windows.h"
#include "hr/timesheets/sheet_fields.h"
#include "hr/timesheets/window_rows.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace hr {

// Sends an insert to TAB_NEW_F and a delete to TAB_NEW_DEL, and does nothing for other requests.
// The request is read into a local first, because the calls below work with the same global.
void TAB_NEW_S(st::Context& ctx, int year, int month, int day, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    // The permission is asked for just these two requests, since the first test already settles
    // the others. A refused request and an unsupported one end alike, in a Call whose response is
    // left as it was built.
    if ((request != fm::R_INSERT && request != fm::R_DELETE) || timesheetRefused(ctx, request)) {
        fm::Call nothing(ctx);
        return;
    }
    {
        // PAVAD is held open for the closed-month warning alone; the block ends before a window
        // opens, and TAB_NEW_DEL opens the table for itself.
        ui::TableUse useP(ctx.table<db::PAVAD>(), 1);
        const db::DTABEL_Rec& sheet = ctx.table<db::DTABEL>().rec;
        warnClosedMonth(ctx, sheet.METAI, sheet.MENUO);
    }
    // The window opened leaves its own response.
    if (request == fm::R_INSERT) fm::callWith(ctx, fm::R_CHANGE, [&] { TAB_NEW_F(ctx, year, month, parent); });
    else TAB_NEW_DEL(ctx, year, month, day, parent);
}

// Deletes the sheets of the month passed in that match the filter. The highlighted sheet supplies
// the starting codes, but its own year and month play no part here, unlike in TAB_NEW_RED.
void TAB_NEW_DEL(st::Context& ctx, int year, int month, int day, QWidget* parent) {
    fm::Call call(ctx);
    // Asked again although TAB_NEW_S has done so, which holds a direct caller to the same rule.
    if (timesheetRefused(ctx, fm::R_DELETE)) return;
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse useZim(z, 1), useA(ctx.table<db::DTALIAS>()), useP(ctx.table<db::PAVAD>(), 1), useE(ctx.table<db::ZM01A>(), 1);
    z.set(-1);
    z.next();
    ctx.error().clear();
    // A copy, because the deletion works on the table this record belongs to.
    const db::DTABEL_Rec sheet = ctx.table<db::DTABEL>().rec;

    rpt::ParameterRows parameters(ctx, QStringLiteral("Darbo laiko apskaitos žiniaraščių šalinimas"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("TAB_NEW_DEL"));
    auto* heading = new QLabel(QStringLiteral("%1m. %2 mėn.").arg(year).arg(dlg::MEN_ZOD(QString::number(month), 0)), &w);
    heading->setObjectName(QStringLiteral("TXT"));
    auto* kl = new fm::CodeEntry(ctx, refs::entryLookup(ctx, 9), QStringLiteral("KL"), 5, sheet.KL, &w);
    auto* st = new fm::CodeEntry(ctx, refs::entryLookup(ctx, 2), QStringLiteral("ST"), 5, sheet.ST, &w);
    auto* tn = new fm::CodeEntry(ctx, emp::staffLookup(ctx), QStringLiteral("TN"), 6, sheet.TN, &w);
    auto* post = fm::sizedEntry(&w, QStringLiteral("LOC_ETAT_NR"), 3);
    post->setText(QString::number(int(sheet.ETAT_NR)));
    // The day goes in as it came, 0 included, where TAB_NEW_RED turns 0 into 1. What the field
    // holds at OK is passed to deleteSheets unchanged.
    auto* dd = new DayEntry(year, month, QStringLiteral("DD"), 0, day, &w);
    dd->spin->setToolTip(QStringLiteral("Diena, kurios šalinamas įrašas"));
    w.okButton()->setToolTip(QStringLiteral("Vykdyti šalinimo operaciją."));
    w.cancelButton()->setToolTip(QStringLiteral("Atsisakyti šalinimo operacijos"));
    rows->addRow(QString(), heading);
    rows->addRow(QStringLiteral("Kolektyvas:"), kl);
    rows->addRow(QStringLiteral("Padalinys:"), st);
    rows->addRow(QStringLiteral("Darbuotojas:"), tn);
    rows->addRow(QStringLiteral("Etato Nr.:"), post);
    rows->addRow(QStringLiteral("Diena:"), dd);
    // The window is its own confirmation: OK deletes at once.
    parameters.decl.complete = [&](st::Table&) {
        // The position number is always compared: 0 is a number like another.
        const SheetFilter f = filterOf(kl, st, tn, post, false);
        // LANGAS_P(1, 0) and LANGAS_P(0) enclose the deletion as a pair, so an early return
        // between them would leave the first without its partner.
        dlg::LANGAS_P(1, 0);
        deleteSheets(ctx, year, month, f, dd->value());
        dlg::LANGAS_P(0);
        return true;
    };
    // The filter is read from the fields inside complete, so the entries have to exist until run
    // returns.
    call.response = w.run();
}

}  // namespace hr
