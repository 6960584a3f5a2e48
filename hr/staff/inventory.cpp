// The inventory issued to an employee: the record form of one issue
// (INVENTOR_F), opened by the card's inventory list on its context.
#include "dialogs/values.h"
#include "hr/staff/record_forms.h"
#include "hr/staff/windows.h"
#include "refs/pavad_t1.h"
#include "tables/staff.h"

namespace hr::staff {

void INVENTOR_F(st::Context& ctx, QWidget* parent) {
    using R = db::INVENTORIUS_Rec;
    const int request = fm::GLOBALREQUEST(ctx);
    // The levels count here too: a user who may only look cannot insert
    // or delete an issue, nor change one.
    bool readOnly = false;
    if (refusedRecord(ctx, &readOnly)) return;
    ui::TableUses uses{ctx.table<db::INVENTORIUS>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    fm::FormDecl d = recordDecl(db::INVENTORIUS::decl(), "INVENTORIUS", request);
    d.title = request == fm::R_INSERT ? QStringLiteral("Naujas įrašas") : QStringLiteral("Redaguojamas įrašas");
    d.confirm = fm::Confirm::Cancel23;
    // A new issue is dated today before the copy the form compares with.
    d.prime = [](st::Table& t) {
        R& r = fm::recordOf<R>(t);
        r.INV_DATA = app::today();
        r.STATUSAS = 0;
        r.GR_DATA = 0;
    };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("INVENTOR_F"));
    if (!w.prepare()) return;
    R& rec = fm::recordOf<R>(w.table());
    w.build({
        fm::tab(QStringLiteral("Informacija")),
        fm::text(&R::INV_NR, QStringLiteral("Akto Nr.:")).chars(10).tipped(QStringLiteral("Inventoriaus perdavimo akto Nr.")),
        fm::date(&R::INV_DATA, QStringLiteral("Išdavimo data:")).calendar(QStringLiteral("Parinkite datą")),
        fm::lookup(&R::KOD, QStringLiteral("Inventorius:"), refs::listLookup(ctx, 155, refs::PAV_T_E_155))
            .chars(4)
            .tipped(QStringLiteral("Išduotas inventorius")),
        fm::number(&R::KIEKIS, QStringLiteral("Kiekis:"), QStringLiteral("@n-_12.3b")),
        fm::number(&R::VERTE, QStringLiteral("Vertė:"), QStringLiteral("@n-_12.2b")),
        fm::radio(&R::STATUSAS, QString(), {{QStringLiteral("Išduotas"), 0}, {QStringLiteral("Grąžintas"), 1}})
            .tipped(QStringLiteral("0- Išduotas, 1- grąžintas")),
        // A returned item keeps the focus here until it has its date.
        fm::date(&R::GR_DATA, QStringLiteral("Grąžinimo data:"), QStringLiteral("@d10.b"))
            .tipped(QStringLiteral("Inventoriaus grąžinimo data"))
            .enabledWhen([](R& r) { return r.STATUSAS != 0; })
            .check([](R& r) { return r.STATUSAS == 0 || r.GR_DATA != 0; }),
        fm::text(&R::KOMENTARAS, QStringLiteral("Komentaras:")).chars(60),
    });
    // An issued item has no return date: choosing "Išduotas" clears it.
    QWidget* back = w.control(&R::GR_DATA);
    auto follow = [&w, &rec, back] {
        if (rec.STATUSAS != 0 || rec.GR_DATA == 0) return;
        rec.GR_DATA = 0;
        w.load(back);
    };
    w.afterEvent = follow;
    follow();
    dressButtons(w, readOnly);
    w.run();
}

}  // namespace hr::staff
