/*
 * Runs an indicator statement from the menu: tests the user's right, asks for the period and hands
 * it to the matching report. The window and the caller exchange the period through the shared
 * fleet state, which runStatement sets to the current month before the window opens and copies
 * once it is completed.
 */
#include "fleet/reports/zin14_f.h"

#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "fleet/reports/statement_reports.h"
#include "forms/request.h"
#include "report/param_window.h"
#include "report/printing.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace fleet {

namespace {

// A year and a month; the month steps one beyond each end into the
// neighbouring year.
struct MonthSpins {
    QSpinBox* year = nullptr;
    QSpinBox* month = nullptr;
    // The spin boxes belong to the parent widget, so this struct only points at them and may go
    // before they do.
    MonthSpins(QWidget* parent, const char* yearName, const char* monthName, int y, int m) {
        year = new QSpinBox(parent);
        year->setObjectName(QString::fromLatin1(yearName));
        year->setRange(1990, 2999);
        year->setValue(y);
        month = new QSpinBox(parent);
        month->setObjectName(QString::fromLatin1(monthName));
        // 0 and 13 are allowed just long enough for the handler below to see them: 13 in 2024
        // becomes month 1 of 2025.
        month->setRange(0, 13);
        month->setValue(m);
        QObject::connect(month, &QSpinBox::valueChanged, month, [y = year, m = month](int v) {
            if (v >= 1 && v <= 12) return;
            int yy = y->value(), mm = v;
            wrapMonth(yy, mm);
            // Keeps the corrected month from calling this handler again.
            const QSignalBlocker b(m);
            y->setValue(yy);
            m->setValue(mm);
        });
    }
};

}  // namespace

int zin14_f(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    FleetState& s = fleetState();
    rpt::ParameterRows parameters(ctx, QStringLiteral("Laikotarpis"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return call.response;
    w.setObjectName(QStringLiteral("zin14_f"));
    const MonthSpins from(&w, "MET_NUO", "MEN_NUO", s.MET_NUO, s.MEN_NUO), to(&w, "MET_IKI", "MEN_IKI", s.MET_IKI, s.MEN_IKI);
    auto* row = new QWidget(&w);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(from.year);
    h->addWidget(from.month);
    h->addWidget(new QLabel(QStringLiteral("iki"), row));
    h->addWidget(to.year);
    h->addWidget(to.month);
    h->addStretch();
    parameters.rows->addRow(QStringLiteral("Nuo:"), row);
    // The state takes the chosen period only here. The order of the two months is not tested; a
    // first month after the last gives a period without lines.
    parameters.decl.complete = [&](st::Table&) {
        s.MET_NUO = int16_t(from.year->value());
        s.MEN_NUO = int16_t(from.month->value());
        s.MET_IKI = int16_t(to.year->value());
        s.MEN_IKI = int16_t(to.month->value());
        return true;
    };
    call.response = w.run();
    return call.response;
}

void runStatement(st::Context& ctx, const StatementKind& kind, QWidget* parent) {
    if (statementForbidden(ctx, kind.rightsPosition)) return;
    // Every run starts from the current month.
    StatementPeriod::currentMonth().keep();
    // After a cancelled window the fleet state keeps the current month set above.
    if (zin14_f(ctx, parent) != fm::RS_COMPLETED) return;
    // The run keeps the period it started with.
    const StatementPeriod p = StatementPeriod::fromState();
    rpt::WindowHost host(parent);
    const rpt::ReportSession session = rpt::sessionFromProgram();
    // The prefix covers both department kinds, and whatever is neither department nor driver goes
    // to the vehicle statement, so a new kind needs its own branch before the last one.
    if (kind.name.startsWith(QLatin1String("ata20"))) departmentStatement(ctx, host, session, p, kind);
    else if (kind.name == zin14_r_kind().name) driverStatement(ctx, host, session, p);
    else vehicleStatement(ctx, host, session, p, kind);
}

}  // namespace fleet
