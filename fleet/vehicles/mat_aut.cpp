// The responsible people of the vehicles "Mat. atsakingi - automobiliai":
// the list and the form of one person's vehicle.
#include "fleet/vehicles/mat_aut.h"

#include "fleet/vehicles/vehicles.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/rights.h"

#include <QPushButton>

namespace fleet {

// The read goes through the context's own AUT buffer and replaces the record that stood there, so
// a caller must not count on that record afterwards. A found vehicle gives at least the blank
// between make and number, so an empty result means number 0, a closed table or no such vehicle;
// the form's lookup tests existence by this.
QString vehicleText(st::Context& ctx, int32_t inv) {
    if (inv == 0) return QString();
    auto& a = ctx.table<db::AUT>();
    if (!a.isOpen()) return QString();
    a.clear();
    a.rec.INV = inv;
    const QString text = a.get(db::AUT::INV_KEY) ? (a.rec.MAR.str() + QLatin1Char(' ') + a.rec.VALN.str()).left(35) : QString();
    // A number without a vehicle is an ordinary answer here, so the error of the failed read must
    // not reach the caller's next check.
    ctx.error().clear();
    return text;
}

fm::BrowseDecl mat_aut_t_decl(st::Context& ctx) {
    using R = db::MAT_AUT_Rec;
    // The column readers run after this function has returned, so they hold the context's address,
    // and the context has to outlive the browse.
    st::Context* c = &ctx;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Mat. atsakingi - automobiliai");
    d.popup = QStringLiteral("Įterpti|Redaguoti|Šalinti");
    d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    d.changeText = QStringLiteral("Redaguoti");
    fm::ViewDecl& v = d.view;
    v.table = &db::MAT_AUT::decl();
    v.tableName = QStringLiteral("mat_aut");
    v.lines = 15;
    v.columns = {
        fm::col(&R::MAT, QStringLiteral("Kodas"), 60, QStringLiteral("@n_5B"), true),
        fm::col<R>(QStringLiteral("Vardas, pavardė"), 230, false,
                   [c](const R& r) { return refs::PAVADIN2(*c, 1, int(int16_t(r.MAT))); }),
        fm::col(&R::AUT, QStringLiteral("Inv. Nr."), 70, QStringLiteral("@n_6B"), true),
        fm::col<R>(QStringLiteral("Automobilis"), 230, false, [c](const R& r) { return vehicleText(*c, r.AUT); }),
    };
    // The two numbers are the first and last column under a shared heading: 0 and 1 are the
    // employee's code and name, 2 and 3 the vehicle's.
    v.groups = {{QStringLiteral("Mat. atsakingas"), 0, 1}, {QStringLiteral("Automobilis"), 2, 3}};
    fm::SortDecl s;
    s.tab = QStringLiteral("Pagal mat. atsakingą");
    s.key = db::MAT_AUT::MAT_KEY;
    s.locator = fm::LocatorKind::Number;
    s.locatorField = fm::fieldIndex(db::MAT_AUT::decl(), &R::MAT);
    s.thumb = fm::Thumb::KeyStops;
    v.sorts = {s};
    v.update = [](st::Context& x) { mat_aut_f(x); };
    d.buttons = {{QStringLiteral("Spausdinti"), QStringLiteral("Spausdinti materialiai atsakingų sąrašą"),
                  [](fm::BrowseWindow& w) {
                      mat_aut_r(w.view().context(), &w);
                      w.refresh();
                  },
                  false}};
    return d;
}

void mat_aut_f(st::Context& ctx, QWidget* parent) {
    // The check comes before a table is opened; a refusal clears the request and gives the caller
    // the same answer as a cancelled form.
    if (usr::VTEKAS(ctx, fm::GLOBALREQUEST(ctx))) {
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    using R = db::MAT_AUT_Rec;
    auto& t = ctx.table<db::MAT_AUT>();
    ui::TableUse use(t, 1);
    ui::TableUse useAut(ctx.table<db::AUT>(), 1);
    ui::TableUse usePav(ctx.table<db::PAVAD>(), 0);
    fm::FormDecl d;
    d.table = &db::MAT_AUT::decl();
    d.tableName = QStringLiteral("MAT_AUT");
    d.title = QStringLiteral("Mat. atsakingas - automobilis");
    d.deleteBeforeOpen = true;
    d.confirm = fm::Confirm::Cancel23;
    d.keyNames = {{db::MAT_AUT::MAT_KEY, QStringLiteral("MAT:mat_key")}, {db::MAT_AUT::AUT_KEY, QStringLiteral("MAT:aut_key")}};
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    // A deletion shows no fields, so it runs without the lookups and the build below.
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    fm::Lookup employee = refs::listLookup(ctx, 1);
    fm::Lookup vehicle;
    vehicle.exists = [&ctx](int inv) { return !vehicleText(ctx, inv).isEmpty(); };
    vehicle.pick = [&ctx](int* inv, QWidget* p) {
        auto& a = ctx.table<db::AUT>();
        // The browse starts from the code already in the field and hands its choice back in the
        // same AUT buffer. The field's code is overwritten only after a completed selection with a
        // nonzero number.
        a.clear();
        a.rec.INV = *inv;
        if (fm::callWith(ctx, fm::R_SELECT, [&] { aut_t(ctx, p); }) != fm::RS_COMPLETED || a.rec.INV == 0) return false;
        *inv = a.rec.INV;
        return true;
    };
    vehicle.name = [&ctx](int inv) { return vehicleText(ctx, inv); };
    w.build({
        fm::tab(QStringLiteral("Mat. atsakingas - automobilis")),
        fm::lookup(&R::MAT, QStringLiteral("Mat. atsakingas:"), employee).chars(5),
        fm::lookup(&R::AUT, QStringLiteral("Automobilis:"), vehicle).chars(6),
    });
    // "Tęsti" waits for both codes.
    R& r = t.rec;
    w.afterEvent = [&w, &r] { w.okButton()->setEnabled(r.MAT != 0 && r.AUT != 0); };
    // Called once by hand, because no event has happened yet: a link with either code at 0 must
    // open with the button disabled.
    w.afterEvent();
    w.setWindowTitle(d.title);
    w.run();
}

}  // namespace fleet
