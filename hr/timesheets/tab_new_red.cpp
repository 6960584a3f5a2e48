// The period edit: one code with its hours over a range of days of every
// sheet of the month that matches the filters, whatever the days held.
#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/employees/employees.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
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
#include <QSpinBox>

namespace hr {

// Fills the window from the highlighted sheet, lets the user change the filters, the days, the
// code and the hours, and on OK hands them to editPeriod. The window's lambdas share this
// function's locals by reference, so everything they touch has to stay alive until w.run()
// returns.
void TAB_NEW_RED(st::Context& ctx, int year, int month, int day, QWidget* parent) {
    fm::Call call(ctx);
    // A refusal leaves before a table is opened or a window built.
    if (timesheetRefused(ctx, fm::R_CHANGE)) return;
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse useZim(z, 1), useT(ctx.table<db::DTABEL>()), useA(ctx.table<db::DTALIAS>()), useP(ctx.table<db::PAVAD>(), 1),
        useE(ctx.table<db::ZM01A>(), 1);
    // Moves ZIM14 onto a record; an error left by this step is cleared so that it is not taken for
    // a failure of the edit.
    z.set(-1);
    z.next();
    ctx.error().clear();
    // A copy, so the defaults below do not depend on where the table's current record moves while
    // the window is open.
    const db::DTABEL_Rec sheet = ctx.table<db::DTABEL>().rec;
    // The days are those of the highlighted sheet's month (the period's when
    // none is highlighted); the scan is the period's.
    const bool ownMonth = sheet.METAI > 0 && sheet.MENUO >= 1 && sheet.MENUO <= 12;
    // With a February 2023 sheet highlighted and March 2023 passed in, the day fields work on
    // February and "Iki" starts at 28, while editPeriod below still gets March.
    const int dayYear = ownMonth ? int(sheet.METAI) : year, dayMonth = ownMonth ? int(sheet.MENUO) : month;
    warnClosedMonth(ctx, sheet.METAI, sheet.MENUO);

    rpt::ParameterRows parameters(ctx, QStringLiteral("Darbo laiko apskaitos žiniaraščio grupės redagavimas"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("TAB_NEW_RED"));
    auto* title = new QLabel(QStringLiteral("%1m. %2 mėn.").arg(year).arg(dlg::MEN_ZOD(QString::number(month), 0)), &w);
    title->setObjectName(QStringLiteral("TXT"));
    auto* kl = new fm::CodeEntry(ctx, refs::entryLookup(ctx, 9), QStringLiteral("KL"), 5, sheet.KL, &w);
    auto* st = new fm::CodeEntry(ctx, refs::entryLookup(ctx, 2), QStringLiteral("ST"), 5, sheet.ST, &w);
    auto* tn = new fm::CodeEntry(ctx, emp::staffLookup(ctx), QStringLiteral("TN"), 6, sheet.TN, &w);
    auto* par = new fm::CodeEntry(ctx, refs::entryLookup(ctx, 33), QStringLiteral("PAR"), 5, sheet.PAR, &w);
    par->checked = false;
    auto* post = fm::sizedEntry(&w, QStringLiteral("ETAT_NR"), 3);
    // A zero position number shows as a blank field, and filterOf gets true for it below. The
    // deletion window shows the 0 and passes false.
    post->setText(sheet.ETAT_NR ? QString::number(int(sheet.ETAT_NR)) : QString());
    auto* size = fm::sizedEntry(&w, QStringLiteral("ETATAS"), 7);
    size->setText(st::Decimal(sheet.ETATAS).isZero() ? QString() : st::Decimal(sheet.ETATAS).toString(3));
    // Without a usable year and month the upper day falls back to 31.
    const int last = dayYear > 0 && dayMonth >= 1 && dayMonth <= 12 ? daysInMonth(dayYear, dayMonth) : 31;
    // Day 0 means that no day was handed in, and the range then starts at 1.
    auto* from = new DayEntry(dayYear, dayMonth, QStringLiteral("NUO"), 1, day != 0 ? day : 1, &w);
    auto* to = new DayEntry(dayYear, dayMonth, QStringLiteral("IKI"), 1, last, &w);
    auto* code = new fm::CodeEntry(ctx, refs::entryLookup(ctx, kWorkCodeList), QStringLiteral("RODYK"), 5, 0, &w);
    auto* hours = fm::sizedEntry(&w, QStringLiteral("VALAN"), 6);
    auto* words = new QLabel(&w);
    words->setObjectName(QStringLiteral("VAL_TXT"));

    // The hours live here and not in the field: editPeriod gets h, so whatever changes the field
    // must set h as well.
    st::Decimal h;
    auto showHours = [&] {
        hours->setText(h.toString(2));
        words->setText(VAL_TXT(h, 1, 0));
    };
    // A picked code may change the hours, worked out from the code and the present h; with picked
    // false h stays as it is. Code 0 brings message 1005 either way.
    code->changed = [&](bool picked) {
        if (picked) {
            h = hoursAfterPick(code->value(), h);
            showHours();
        }
        if (code->value() == 0) dlg::MSGF(ctx, 1005);
    };
    QObject::connect(hours, &QLineEdit::editingFinished, &w, [&] {
        // Blank text is read as 0 and then tested like a typed 0. Text that is no number, or a
        // value VAL_GERA answers with anything but 0, becomes 800 at two decimals, which is 8.00.
        // The field is then rewritten from h, so the text and the words beside it agree.
        const auto v = st::Decimal::parse(hours->text().trimmed().isEmpty() ? QStringLiteral("0") : hours->text());
        h = v.value_or(st::Decimal(0));
        if (!v || VAL_GERA(h, 0) != 0) h = st::Decimal(800, 2);
        showHours();
    });
    showHours();

    rows->addRow(QString(), title);
    rows->addRow(QStringLiteral("Kolektyvas:"), kl);
    rows->addRow(QStringLiteral("Padalinys:"), st);
    rows->addRow(QStringLiteral("Darbuotojas:"), tn);
    rows->addRow(QStringLiteral("Pareigos:"), par);
    rows->addRow(QStringLiteral("Etato Nr.:"), post);
    rows->addRow(QStringLiteral("Etato dydis:"), size);
    rows->addRow(QStringLiteral("Diena : Nuo"), from);
    rows->addRow(QStringLiteral("Iki"), to);
    rows->addRow(QStringLiteral("Naujas rodiklis:"), code);
    rows->addRow(QStringLiteral("Valandos:"), row(&w, {hours, words}));
    rows->addRow(QString(), new QLabel(QStringLiteral("* - visas laikotarpis nuo iki bus pažymėtas pasirinktu\n"
                                                      "rodikliu nekreipiant dėmesio į grafiką."),
                                       &w));
    parameters.decl.complete = [&](st::Table&) {
        // Code 0 would leave the range empty, and an unknown code or
        // employee is a typing slip: the edit does not run on them.
        auto refuse = [&](fm::CodeEntry* f, int message) {
            dlg::MSGF(ctx, message);
            f->edit->setFocus();
            return false;
        };
        // The zero test comes first, so a blank code gets message 1005 and not the 2008 of an
        // unknown one. Both refusals return before the filter is built, so no sheet has been
        // touched.
        if (code->value() == 0) return refuse(code, 1005);
        if (!code->known()) return refuse(code, 2008);
        if (!tn->known()) return refuse(tn, 2008);
        SheetFilter f = filterOf(kl, st, tn, post, true);
        f.duties = par->value();
        // A blank or unreadable size goes into the filter as 0.
        f.size = st::Decimal::parse(size->text().trimmed()).value_or(st::Decimal(0));
        // This call and LANGAS_P(0) bracket the edit; a new way out between them has to make the
        // second call too.
        dlg::LANGAS_P(1, 0);
        editPeriod(ctx, year, month, f, from->value(), to->value(), int16_t(code->value()), h);
        dlg::LANGAS_P(0);
        return true;
    };
    call.response = w.run();
}

}  // namespace hr
