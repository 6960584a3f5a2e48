// The usage report's parameter window ATOST_PAN_F "Atostogų panaudojimas"
// and the run the card's button starts.
#include "forms/form.h"
#include "forms/request.h"
#include "hr/vacations/report_windows.h"
#include "hr/vacations/usage_report.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace hr::vac {

// Asks for the first year and the end date of the usage report, then runs the report with them.
// startUsageReport stores defaults worked out from the card, the window reads them back with
// UsageParams::current(), and a confirmed window stores the edited set for the report to read. The
// parameters pass between the steps only through that store, so the defaults must be stored before
// the window opens.
int ATOST_PAN_F(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    UsageParams p = UsageParams::current();
    rpt::ParameterRows parameters(ctx, QStringLiteral("Atostogų panaudojimas"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return call.response;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATOST_PAN_F"));
    auto* year = new QSpinBox(&w);
    year->setObjectName(QStringLiteral("MET"));
    year->setRange(1900, 2999);
    // A stored first year of 0 counts as not set, and the box opens on the current year.
    year->setValue(p.firstYear ? p.firstYear : QDate::currentDate().year());
    QLineEdit* until = w.placeDate(QStringLiteral("LAIK_DAT"), &p.until, QStringLiteral("@d10.b"));
    rows->addRow(QStringLiteral("Pradėti nuo:"), year);
    rows->addRow(QStringLiteral("Skaičiuoti iki"), until);
    // The date field works on p.until by its address, so only the year is copied here before p is
    // stored.
    parameters.decl.complete = [&](st::Table&) {
        p.firstYear = year->value();
        p.store();
        return true;
    };
    call.response = w.run();
    return call.response;
}

void startUsageReport(st::Context& ctx, QWidget* parent) {
    // The card as it is open, unsaved values included.
    const db::ZM01D_Rec card = ctx.table<db::ZM01D>().rec;
    UsageParams::defaults(card, QDate::currentDate()).store();
    if (ATOST_PAN_F(ctx, parent) != fm::RS_COMPLETED) return;
    rpt::WindowHost host(parent);
    ATOST_PAN_R(ctx, host, rpt::sessionFromProgram(), card, UsageParams::current());
}

}  // namespace hr::vac
