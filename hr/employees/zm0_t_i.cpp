// ZM0_T_I: the employee list's update procedure.  Rights and the delete
// checks come first; the card writes the employee with every row that must
// follow him in one transaction; afterwards a cancelled new card leaves no
// rows behind and a changed disability group reaches the payroll lists.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/request.h"
#include "hr/employees/employee_rows.h"
#include "hr/employees/employees.h"
#include "hr/employees/tax_exempt.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "users/rights.h"

namespace hr::emp {

namespace {

bool refusedByLevel(st::Context& ctx, int request) {
    app::Mem& m = app::mem();
    if (m.MVAR.trimmed().isEmpty()) return false;
    if (usr::levelRefuses(m.MPOZ, request)) {
        m.MESSAGE = dlg::MSGF(ctx, 6167, 1, 0).left(50);
        return true;
    }
    return false;
}

void balanceWarning() {
    app::Mem& m = app::mem();
    m.PRN1 = QStringLiteral("Šalinate darbuotoją !");
    m.PRN2 = QStringLiteral("Darbuotojo pašalinti negalima nes jo balansas ");
    m.PRN3 = QStringLiteral("nelygus 0, arba jam yra priskaitymų !");
    m.PRN4 = QString();
    dlg::LAISK();
}

// The delete checks; false ends the handler.
bool deleteAllowed(st::Context& ctx, const db::ZM01D_Rec& e) {
    if (hasPayrollRows(ctx, e.TN)) {
        balanceWarning();
        return false;
    }
    if (!payrollKeepsBalances(ctx)) return true;
    if (!e.SALDO_PR.isZero() || !e.SALDO_PAB.isZero()) {
        balanceWarning();
        return false;
    }
    app::Mem& m = app::mem();
    m.TEKST1 = QStringLiteral("Jūs išmetate darbuotoją iš żinyno !");
    m.TEKSTA = QStringLiteral("Jeigu tai atliksite, iš duomenų bazės bus");
    m.TEKSTB = QStringLiteral("išmesta visa informacija apie šį darbuotoją.");
    m.TEKST3 = QStringLiteral("Ar tikrai norite išmesti darbuotoją iš żinyno ?");
    m.TEKST4.clear();
    m.TEKST5.clear();
    m.ATS_TN = QStringLiteral("Ne");
    return dlg::PAT_T_F() == QLatin1String("Taip");
}

}  // namespace

void ZM0_T_I(st::Context& ctx) {
    fm::Call call(ctx);
    const int request = call.request;
    auto& z = ctx.table<db::ZM01D>();
    if (refusedByLevel(ctx, request)) return;
    const db::ZM01D_Rec before = z.rec;
    ctx.table<db::PAPILD>().rec.TN = int32_t(before.TN);
    if (request == fm::R_DELETE && !deleteAllowed(ctx, before)) return;

    const int response = fm::callWith(ctx, request, [&] { ZM01D_F(ctx); });
    call.response = response;
    z.release();

    if (request == fm::R_INSERT && response != fm::RS_COMPLETED) {
        // What the lists of the new card took under its number meanwhile.
        deleteCancelledRows(ctx, z.rec.TN);
        return;
    }
    if (response != fm::RS_COMPLETED || request == fm::R_DELETE) return;
    if (z.rec.INV_TERM != before.INV_TERM || z.rec.INV_GR.str() != before.INV_GR.str()) {
        const db::ZM01D_Rec written = z.rec;
        NPD_PERSK(ctx);
        // The list locates the employee as written.
        z.clear();
        z.rec.TN = written.TN;
        if (!z.get(db::ZM01D::TN_KEY)) z.rec = written;
        ctx.error().clear();
    }
}

}  // namespace hr::emp
