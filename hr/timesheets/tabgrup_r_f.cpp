// "Laikotarpis": the window of the work group's pay sheets, an update form
// over the company record whose fields are process-wide: the start and end
// of the works (MEM.LAIK_PR, MEM.LAIK_PAB, each with its calendar) and the
// approver's position and name (MEM.KOD_PAR1, MEM.KOD_PAV1); and the two
// runs that open it.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/timesheets/report_fields.h"
#include "hr/timesheets/report_windows.h"
#include "hr/timesheets/tabgrup_r.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QPushButton>

namespace hr {

int TABGRUP_R_F(st::Context& ctx, QWidget* parent) {
    // It always opens to change, whatever the caller asked.
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse useP(ctx.table<db::PAVAD>(), 0), useZ(z, 1);
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Laikotarpis"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("TABGRUP_R_F"));
    if (!w.prepare()) return fm::RS_CANCELLED;

    int32_t from = worksFrom(), to = worksTo();
    // A missing date shows message 1009 and a start after the end 4009;
    // leaving the field keeps the focus there, "Tęsti" goes on regardless.
    auto message = [&ctx, &w](int nr) {
        dlg::MSGF(ctx, nr, 1, 0);
        return w.confirming();
    };
    fm::Field start = fm::dateValue(QStringLiteral("Darbų pradžia:"), &from).named(QStringLiteral("LAIK_PR"));
    start.calendar(QStringLiteral("Pasirinkite datą"));
    start.check = [&](st::Table&) { return from != 0 || message(1009); };
    fm::Field end = fm::dateValue(QStringLiteral("pabaiga"), &to).named(QStringLiteral("LAIK_PAB"));
    end.calendar(QStringLiteral("Pasirinkite datą"));
    end.check = [&](st::Table&) {
        if (to == 0) return message(1009);
        return to >= from || message(4009);
    };
    app::Mem& m = app::mem();
    w.build({
        fm::tab(QStringLiteral("Laikotarpis")),
        start,
        end,
        fm::note(QStringLiteral("Tvirtinu")),
        fm::codeValue(QStringLiteral("Pareigos:"), shownCode(&m.KOD_PAR1), takenCode(&m.KOD_PAR1),
                      refs::listLookup(ctx, 37, refs::PAV_T_E37))
            .named(QStringLiteral("KOD_PAR1")),
        fm::codeValue(QStringLiteral("Vardas, pavardė:"), shownCode(&m.KOD_PAV1), takenCode(&m.KOD_PAV1),
                      refs::listLookup(ctx, 38, refs::PAV_T_E38))
            .named(QStringLiteral("KOD_PAV1")),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.load();
    const int r = w.run();
    // The dates are process-wide as the fields stand.
    setWorksPeriod(from, to);
    return r;
}

namespace {
void paySheet(st::Context& ctx, int year, int month, int32_t group, bool allowance, QWidget* parent) {
    if (TABGRUP_R_F(ctx, parent) != fm::RS_COMPLETED) {
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    rpt::WindowHost host(parent);
    PaySheetPrint p;
    p.group = group;
    p.year = year;
    p.month = month;
    p.allowance = allowance;
    fm::GLOBALRESPONSE(ctx) = printPaySheet(ctx, host, p).run.response;
}
}  // namespace

void TABGRUP_R(st::Context& ctx, int year, int month, int32_t group, QWidget* parent) {
    paySheet(ctx, year, month, group, false, parent);
}
void TABGRUP_R2(st::Context& ctx, int year, int month, int32_t group, QWidget* parent) {
    paySheet(ctx, year, month, group, true, parent);
}

}  // namespace hr
