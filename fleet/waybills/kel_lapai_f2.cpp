// "Kelionės lapas": one issued waybill corrected or deleted, and the update
// entry of the search that guards the delete and releases the blank.
#include "fleet/waybills/issue_flow.h"
#include "fleet/waybills/issued_waybills.h"
#include "fleet/waybills/waybill_numbers.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "refs/pavad_t1.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QPushButton>

namespace fleet {

// Corrects or deletes the waybill in the KLAPAI buffer. Both early ways out leave a response, so
// KL_ATNAUJINIMAS can read the result from the context whichever way the form ends.
void kel_lapai_f2(st::Context& ctx, QWidget* parent) {
    using K = db::KLAPAI_Rec;
    ui::TableUse useA(ctx.table<db::AUT>(), 1), useP(ctx.table<db::PAVAD>(), 0), useK(ctx.table<db::KLAPAI>(), 1);
    // A waybill comes into being through the print flow, which also takes its number, so an insert
    // ends here with a warning, request 0 and a cancelled response.
    if (fm::GLOBALREQUEST(ctx) == fm::R_INSERT) {
        ui::STANDARDWARNING(ctx, 19);
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    fm::FormDecl d;
    d.table = &db::KLAPAI::decl();
    d.tableName = QStringLiteral("klapai");
    d.title = QStringLiteral("Kelionės lapas");
    d.deleteBeforeOpen = true;
    d.confirm = fm::Confirm::Cancel23;
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("kel_lapai_f2"));
    if (!w.prepare()) return;
    // The vehicle as it was when the form opened.
    const QString vehicle = AUT_PV(ctx, ctx.table<db::KLAPAI>().rec.INV);
    w.build({
        fm::tab(QStringLiteral("Kelionės lapas")),
        fm::number(&K::TN, QStringLiteral("Tab. Nr.:"), QStringLiteral("@n_5b")).chars(5),
        fm::text(&K::PVT, QStringLiteral("Pavardė:")).chars(35),
        fm::lookup(&K::ST, QStringLiteral("Padalinys:"), refs::listLookup(ctx, 2, refs::PAV_T_E_2)),
        fm::number(&K::INV, QStringLiteral("Automobilis:"), QStringLiteral("@n_8B")).chars(8),
        fm::display<K>(QString(), [vehicle](K&) { return vehicle; }).named(QStringLiteral("AUT_PV")),
        fm::column(),
        fm::text(&K::SER, QStringLiteral("Lapo Nr.:")).chars(9),
        fm::number(&K::NR, QString(), QStringLiteral("@n_8B")).chars(8),
        fm::date(&K::NUO, QStringLiteral("Laikotarpis:")),
        fm::date(&K::IKI, QString()),
    });
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    w.load();
    w.run();
}

// Wraps the form with a check before it and a release after it; a correction passes through both
// untouched.
void KL_ATNAUJINIMAS(st::Context& ctx, QWidget* parent) {
    // Request and record are copied before the form runs, because the form works on the same
    // context pair and the same KLAPAI buffer.
    const int request = fm::GLOBALREQUEST(ctx);
    const db::KLAPAI_Rec issued = ctx.table<db::KLAPAI>().rec;
    // A waybill that lines already carry stays, without a word.
    if (request == fm::R_DELETE && KL_EILUCIU_SK(ctx, issued.MT, issued.M, issued.TN, issued.SER.str(), issued.NR) > 0) {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    kel_lapai_f2(ctx, parent);
    // A cancelled delete keeps its blank in use. Series and number come from the copy, since the
    // buffer need not hold the deleted waybill any longer.
    if (request == fm::R_DELETE && fm::GLOBALRESPONSE(ctx) == fm::RS_COMPLETED)
        releaseIssuedBlank(ctx, issued.SER.str(), issued.NR);
}

}  // namespace fleet
