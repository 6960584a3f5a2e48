// An employee's hygiene booklets: the record form of one booklet entry
// (ZMHIG_F), opened by the card's booklet list on its context.
#include "hr/contracts/order_texts.h"
#include "hr/staff/record_forms.h"
#include "hr/staff/windows.h"
#include "refs/pavad_t1.h"
#include "tables/staff.h"

namespace hr::staff {

void ZMHIG_F(st::Context& ctx, QWidget* parent) {
    using R = db::ZMHIG_Rec;
    const int request = fm::GLOBALREQUEST(ctx);
    bool readOnly = false;
    if (refusedRecord(ctx, &readOnly)) return;
    ui::TableUses uses{ctx.table<db::ZMHIG>(), ctx.table<db::PASKYR>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    fm::FormDecl d = recordDecl(db::ZMHIG::decl(), "ZMHIG", request);
    d.title = request == fm::R_INSERT ? QStringLiteral("Naujas įrašas") : QStringLiteral("Redaguojamas įrašas");
    d.viewTitle = QStringLiteral("Įrašo peržiūra");
    d.confirm = fm::Confirm::Cancel23;
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("ZMHIG_F"));
    if (!w.prepare()) return;
    R& rec = fm::recordOf<R>(w.table());
    // A new booklet proposes the position and unit of the employee's
    // latest HR order; a stored one keeps its own, so looking at it never
    // rewrites its history.
    if (request == fm::R_INSERT) {
        db::PASKYR_Rec order{};
        if (contracts::latestOrder(ctx, rec.TN, &order)) {
            rec.PAR = order.PAR.value();
            rec.ST = order.ST.value();
        }
    }
    fm::Lookup unit = refs::listLookup(ctx, 2, refs::PAV_T_E_2);
    // A typed unit is stored as it is.
    unit.exists = nullptr;
    w.build({
        fm::tab(tabText()),
        fm::text(&R::NR, QStringLiteral("Knygelės  Nr.:")).chars(10),
        fm::number(&R::STAZAS, QStringLiteral("Stažas:"), QStringLiteral("@n_7.2b")).tipped(QStringLiteral("Stažas metais")),
        fm::date(&R::A_DATA, QStringLiteral("Atliktas patikrinimas:"))
            .tipped(QStringLiteral("Atlikto patikrinimo data"))
            .calendar(QStringLiteral("Parinkite datą")),
        fm::date(&R::B_DATA, QStringLiteral("Kito tikrinimo data:"))
            .tipped(QStringLiteral("Sekančio tikrinimo data"))
            .calendar(QStringLiteral("Parinkite datą")),
        // A position missing from its list opens the list; 0 is no position.
        fm::lookup(&R::PAR, QStringLiteral("Pareigos:"), refs::listLookup(ctx, 33, refs::PAV_T_E_33))
            .chars(4)
            .tipped(QStringLiteral("Pareigos")),
        fm::lookup(&R::ST, QStringLiteral("Padalinys:"), unit)
            .chars(5)
            .tipped(QStringLiteral("Darbo vieta (struktūrinis padalinys)")),
        fm::text(&R::KMF, QStringLiteral("Kenksmingumas:")).chars(60).tipped(QStringLiteral("Kenksmingi faktoriai")),
        fm::text(&R::BUKLE, QStringLiteral("Būklė")).chars(60),
        fm::text(&R::KOMENTARAS, QStringLiteral("Komentaras:")).chars(60),
    });
    dressButtons(w, readOnly);
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    w.run();
}

}  // namespace hr::staff
