// The form of a driver's simple waybill month F44AP_T_AF: the driver of
// the month.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "fleet/core/helpers.h"
#include "fleet/lists/pickers.h"
#include "fleet/waybills/driver_months.h"
#include "fleet/waybills/f44ap_t.h"
#include "fleet/waybills/simple_waybills.h"
#include "forms/form.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "ui/checkopen.h"

namespace fleet {

namespace {

using R = db::F44A_Rec;

// The employee's full name, blank when his card is gone.
QString employeeName(st::Context& ctx, int16_t tn) {
    auto& z = ctx.table<db::ZM01D>();
    z.clear();
    z.rec.TN = tn;
    const QString name = tn && z.get(db::ZM01D::TN_KEY) ? z.rec.PVT.str() : QString();
    ctx.error().clear();
    return name;
}

QString captionOf(int request) {
    switch (request) {
        case fm::R_INSERT: return QStringLiteral("Naujas įrašas");
        case fm::R_CHANGE: return QStringLiteral("Redaguojamas įrašas");
        case fm::R_DELETE: return QStringLiteral("Šalinamas įrašas");
        default: return fm::actionTitle(fm::R_VIEW);
    }
}

}  // namespace

void F44AP_T_AF(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::F44A>();
    ui::TableUse useEmployees(ctx.table<db::ZM01D>(), 1);
    ui::TableUse useRows(t, 1);
    ui::TableUse useLines(ctx.table<db::F44B>(), 1);
    if (TIKRIN_KITU_DOK(ctx, t.rec.VID) == 1) {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    const int request = fm::GLOBALREQUEST(ctx);
    fm::FormDecl d;
    d.table = &db::F44A::decl();
    d.tableName = QStringLiteral("F44A");
    d.title = captionOf(request);
    d.confirm = fm::Confirm::Cancel23;
    d.historyName = QStringLiteral("F44AP_T_AF");
    d.readOnly = [](int r) { return r != fm::R_INSERT && r != fm::R_CHANGE; };
    d.prime = [](st::Table& tb) { fm::recordOf<R>(tb).VID = app::mem().GLO_VID; };
    int16_t openTn = 0;
    int16_t year = 0;
    uint8_t month = 0;
    // The driver's lines go with his row: moved to a new staff number
    // before the row is rewritten, deleted before the row is.  Each walk is
    // all or nothing; a failed one keeps the form open and the row as it was.
    d.complete = [&](st::Table& tb) {
        R& r = fm::recordOf<R>(tb);
        dlg::LANGAS_P(1, 0);
        LinesWalk w;
        if (request == fm::R_DELETE) w = deleteDriverLines(ctx, year, month, openTn);
        else if (request == fm::R_CHANGE) w = moveDriverLines(ctx, year, month, openTn, r.TN);
        dlg::LANGAS_P(0);
        return w.ok;
    };
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    R& a = t.rec;
    // The name follows the employee card every time the row is opened.
    a.PVT = employeeName(ctx, a.TN);
    openTn = a.TN;
    year = a.MT;
    month = a.M;

    fm::Lookup employee;
    employee.required = true;  // a driver row without a driver gets no lines
    employee.exists = [&ctx](int code) { return !employeeName(ctx, int16_t(code)).isEmpty(); };
    employee.pick = [&ctx](int* code, QWidget* p) {
        auto& z = ctx.table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(*code);
        if (fm::callWith(ctx, fm::R_SELECT, [&] { zm01d_t(ctx, p); }) != fm::RS_COMPLETED) return false;
        *code = z.rec.TN;
        return *code != 0;
    };
    employee.name = [&ctx](int code) { return employeeName(ctx, int16_t(code)); };
    w.build({
        fm::tab(QStringLiteral("Vairuotojas")),
        fm::lookup(&R::TN, QStringLiteral("Vairuotojas:"), employee)
            .tipped(QStringLiteral("Tabelinis numeris"))
            .pictured(QStringLiteral("@n_4B"))
            .chars(4)
            .check([&](R& r) {
                r.PVT = employeeName(ctx, r.TN);
                if ((request == fm::R_INSERT || r.TN != openTn) && driverMonthExists(ctx, r)) {
                    dlg::KLAIDA_TIMER(ctx, QStringLiteral("Pasikartoja"),
                                      QStringLiteral("Įvedami duomenys dubliuoja jau esančią informaciją! Toks įrašas jau "
                                                     "yra apskaitoje."),
                                      QStringLiteral("Dėmesio"));
                    return false;
                }
                return true;
            }),
    });
    w.run();
}

}  // namespace fleet
