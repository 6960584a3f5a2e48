// The day range of the group sheets' forming.
#include "dialogs/messages.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/group_windows.h"
#include "report/param_window.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace hr {

// Asks for the first and last day and writes them through the pointers when the user confirms;
// after a cancel they keep their values. A first day of 0 is shown as the whole month. The
// caller's request is read and then zeroed, and R_CHANGE takes its place when there was none.
int TBGR_F(st::Context& ctx, int year, int month, int* fromDay, int* toDay, QWidget* parent) {
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z, 1);
    z.set(-1);
    z.next();
    ctx.error().clear();
    const int request = fm::GLOBALREQUEST(ctx);
    fm::GLOBALREQUEST(ctx) = 0;
    rpt::ParameterRows parameters(ctx, QStringLiteral("Grupės darbo laikas"), parent, request ? request : fm::R_CHANGE);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return fm::RS_CANCELLED;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("TBGR_F"));
    auto* d1 = new QSpinBox(&w);
    d1->setObjectName(QStringLiteral("LOC_D1"));
    d1->setRange(0, 31);
    auto* d2 = new QSpinBox(&w);
    d2->setObjectName(QStringLiteral("LOC_D2"));
    d2->setRange(0, 31);
    auto* name = new QLabel(QStringLiteral("Visas mėnuo"), &w);
    name->setObjectName(QStringLiteral("D_PV"));
    const bool known = year > 0 && month >= 1 && month <= 12;
    // setValue raises valueChanged again, so the correction repeats itself: in a February of 28
    // days, 31 goes to 30, 29 and 28. The early return leaves the label to the innermost call,
    // which has the final day. Without a valid year and month nothing is corrected.
    QObject::connect(d1, &QSpinBox::valueChanged, &w, [=](int d) {
        // A day past the month's end steps back to its last day.
        if (known && d > daysInMonth(year, month)) return d1->setValue(d - 1);
        name->setText(d == 0 ? QStringLiteral("Visas mėnuo") : D_PAV(year, month, d, 1).trimmed());
    });
    rows->addRow(QStringLiteral("Nuo dienos:"), d1);
    rows->addRow(QString(), name);
    rows->addRow(QStringLiteral("Iki dienos:"), d2);
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    // A range that ends before it starts would form nothing and say nothing.
    parameters.decl.complete = [&ctx, d1, d2](st::Table&) {
        // An end of 0 sets no limit to compare: from 10 to 0 passes, from 10 to 5 is refused.
        if (d2->value() != 0 && d2->value() < d1->value()) {
            dlg::MSGF(ctx, 5006);
            d2->setFocus();
            return false;
        }
        return true;
    };
    const int r = w.run();
    if (r == fm::RS_COMPLETED) {
        *fromDay = d1->value();
        *toDay = d2->value();
    }
    fm::GLOBALRESPONSE(ctx) = r;
    return r;
}

}  // namespace hr
