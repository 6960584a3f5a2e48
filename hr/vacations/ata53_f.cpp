// The entitlement report's parameter window ATA53_F "Atostogų priklausymas"
// and the run it starts.
#include "forms/form.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/vacations/entitlement_report.h"
#include "hr/vacations/report_windows.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QFormLayout>
#include <QLineEdit>

namespace hr::vac {

// The field works on a local copy of the date, and MIN_DATA takes it over only on completion, so a
// cancelled window leaves the shared date as it was. The returned response tells the caller which
// of the two happened.
int ATA53_F(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    rpt::ParameterRows parameters(ctx, QStringLiteral("Atostogų priklausymas"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return call.response;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATA53_F"));
    int32_t day = hr::state().MIN_DATA;
    QLineEdit* date = w.placeDate(QStringLiteral("MIN_DATA"), &day, QStringLiteral("@d10.b"));
    rows->addRow(QStringLiteral("Data:"), date);
    parameters.decl.complete = [&](st::Table&) {
        hr::state().MIN_DATA = day;
        return true;
    };
    call.response = w.run();
    return call.response;
}

// MIN_DATA carries the date both ways: today's date goes in as the opening value, and the clerk's
// choice is read back after a completed window. After a cancel today's date stays in it and no
// report is run.
void startEntitlementReport(st::Context& ctx, QWidget* parent) {
    hr::state().MIN_DATA = st::dayNumber(QDate::currentDate());
    if (ATA53_F(ctx, parent) != fm::RS_COMPLETED) return;
    const int32_t date = hr::state().MIN_DATA;
    rpt::WindowHost host(parent);
    ATA53_R(ctx, host, rpt::sessionFromProgram(), date);
}

}  // namespace hr::vac
