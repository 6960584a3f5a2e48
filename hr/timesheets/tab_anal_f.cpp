// "Pasirinkite": the choices of the working-time analysis (TAB_ANAL_F), an
// update form over the company record whose fields are process-wide: the
// employee, department, collective and code (0: all), the period
// (MEM.LAIK_PR, MEM.LAIK_PAB, set to the browse's month at each start) and
// the kind "Bendra" or "Detali" (ATA.ATASK_TIP); and the run TAB_ANAL.
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/period_reports.h"
#include "hr/timesheets/report_fields.h"
#include "hr/timesheets/report_windows.h"
#include "hr/timesheets/tabgrup_r.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace hr {

// Collects the choices of a working-time analysis and starts its print. TAB_ANAL puts the given
// month into the process-wide period, opens the choice window through TAB_ANAL_F and goes on to
// printAnalysis when that window is completed. The employee, department, collective and code
// fields work on hr::state().ATA through the parameter helpers, while the period and the kind are
// edited in locals and stored after the window has closed. The print gets no values from the
// window directly: AnalysisChoice::current() is called after those stores, so their order matters.
int TAB_ANAL_F(st::Context& ctx, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse useP(ctx.table<db::PAVAD>(), 0), useZ(z, 1), useE(ctx.table<db::ZM01D>(), 1);
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Pasirinkite"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("TAB_ANAL_F"));
    if (!w.prepare()) return fm::RS_CANCELLED;

    // A staff number the register lacks opens the picker.
    fm::Lookup employees = employeeChoice(ctx, false);
    // The check reads the card by key into the shared ZM01D record, so it replaces whatever card
    // was there. The result is taken first and the error state cleared after it, because an
    // unknown number is an ordinary answer here and must not linger as an error.
    employees.exists = [&ctx](int tn) {
        auto& c = ctx.table<db::ZM01D>();
        c.clear();
        c.rec.TN = int16_t(tn);
        const bool found = c.get(db::ZM01D::TN_KEY);
        ctx.error().clear();
        return found;
    };
    int32_t from = worksFrom(), to = worksTo();
    // Narrows the stored kind to 0 or 1: a stored 1 stays 1, while 0 or 7 gives 0, so exactly one
    // radio button below matches.
    int kind = hr::state().ATA.ATASK_TIP == 1 ? 1 : 0;
    w.build({
        fm::tab(QStringLiteral("Pasirinkite")),
        fm::codeValue(QStringLiteral("Darbuotojas:"), shownParameter(&hr::state().ATA.TNA), takenParameter(&hr::state().ATA.TNA),
                      employees)
            .named(QStringLiteral("TNA")),
        fm::codeValue(QStringLiteral("Struktūrinis padalinys:"), shownParameter(&hr::state().ATA.ST),
                      takenParameter(&hr::state().ATA.ST), refs::listLookup(ctx, 2, refs::PAV_T_E_2))
            .named(QStringLiteral("ST")),
        fm::codeValue(QStringLiteral("Kolektyvas:"), shownParameter(&hr::state().ATA.KKL), takenParameter(&hr::state().ATA.KKL),
                      refs::listLookup(ctx, 9, refs::PAV_T_E_9))
            .named(QStringLiteral("KKL")),
        fm::codeValue(QStringLiteral("Rodiklis:"), shownParameter(&hr::state().ATA.ROD),
                      takenParameter(&hr::state().ATA.ROD, 9999), refs::listLookup(ctx, kWorkCodeList, refs::PAV_T_E_139))
            .named(QStringLiteral("ROD")),
        fm::dateValue(QStringLiteral("Laikotarpis:"), &from).named(QStringLiteral("LAIK_PR")),
        fm::dateValue(QStringLiteral("-"), &to).named(QStringLiteral("LAIK_PAB")),
        fm::control(
            QStringLiteral("Ataskaita:"),
            [&](QWidget* page) {
                auto* box = new QGroupBox(page);
                box->setObjectName(QStringLiteral("ATASK_TIP"));
                auto* row = new QHBoxLayout(box);
                auto* buttons = new QButtonGroup(box);
                // The number serves as button id, object name suffix and stored kind at once:
                // clicking Detali passes 0 to the handler, which puts it into kind unchanged.
                const std::pair<const char*, int> items[] = {{"Bendra", 1}, {"Detali", 0}};
                for (const auto& [text, value] : items) {
                    auto* r = new QRadioButton(QString::fromUtf8(text), box);
                    r->setObjectName(QStringLiteral("ATASK_TIP_%1").arg(value));
                    r->setChecked(kind == value);
                    row->addWidget(r);
                    buttons->addButton(r, value);
                }
                // kind is a local held by reference, which works because the window runs and
                // closes within this function. The click stores the value at once, so the
                // control's load and take steps have nothing to do.
                QObject::connect(buttons, &QButtonGroup::idClicked, box, [&kind](int v) { kind = v; });
                return box;
            },
            [] {}, [] { return true; }),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti duomenis ir uždaryti langą"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti operaciją"));
    w.load();
    const int r = w.run();
    // Stored whatever r says. A kind clicked before a cancel is thus proposed next time, while
    // TAB_ANAL sets the period anew.
    setWorksPeriod(from, to);
    hr::state().ATA.ATASK_TIP = kind;
    return r;
}

void TAB_ANAL(st::Context& ctx, int year, int month, QWidget* parent) {
    // The period starts as the browse's whole month at every call.
    setWorksPeriod(st::dayNumber(year, month, 1), st::dayNumber(year, month, daysInMonth(year, month)));
    if (TAB_ANAL_F(ctx, parent) != fm::RS_COMPLETED) {
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = printAnalysis(ctx, host, AnalysisChoice::current()).run.response;
}

}  // namespace hr
