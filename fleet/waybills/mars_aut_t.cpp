// The vehicles' routes (MARS_AUT): the list with their numbers, groups and
// distances, the form of one route and the routes' printout.
#include "fleet/vehicles/vehicles.h"
#include "fleet/waybills/mars_aut.h"
#include "fleet/waybills/marsrut_r.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "report/printing.h"
#include "tables/fleet.h"
#include "ui/checkopen.h"

namespace fleet {

using R = db::MARS_AUT_Rec;

// The list has a single sort, so the number key alone sets the order. The route's group (GRUPE) is
// no column here; it is seen in the form and on the printout.
fm::BrowseDecl mars_aut_t_decl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Mršrutai");
    d.selectText = QStringLiteral("Pasirinkti");
    d.insertText = QStringLiteral("Įterpti");
    d.changeText = QStringLiteral("Redaguoti");
    d.deleteText = QStringLiteral("Šalinti");
    d.popup = QStringLiteral("Pasirinkti|Įterpti|Redaguoti|Šalinti");
    d.popupActions = {fm::Action::Select, fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    d.selectNeedsRow = true;
    fm::ViewDecl& v = d.view;
    v.table = &db::MARS_AUT::decl();
    v.tableName = QStringLiteral("MARS_AUT");
    v.lines = 15;
    v.columns = {
        fm::col(&R::NUM, QStringLiteral("Nr."), 50, QStringLiteral("@n_5B"), true),
        fm::col(&R::MARSRUT, QStringLiteral("Maršrutas"), 460),
        fm::col(&R::KM, QStringLiteral("km"), 70, QStringLiteral("@n_8B"), true),
    };
    // The locator's field is found from the record member, not from a written index, so it follows
    // the table declaration when fields are moved.
    fm::SortDecl byNumber;
    byNumber.tab = QStringLiteral("Pagal numerį");
    byNumber.key = db::MARS_AUT::NUM_KEY;
    byNumber.locator = fm::LocatorKind::Number;
    byNumber.locatorField = fm::fieldIndex(db::MARS_AUT::decl(), &R::NUM);
    byNumber.locatorEntry = true;
    byNumber.entryLength = 5;
    byNumber.entryTip = QStringLiteral("Maršruto numeris");
    byNumber.thumb = fm::Thumb::KeyStops;
    v.sorts = {byNumber};
    // Only the context goes to the form: the request, the route and the response all travel in it,
    // so the form is opened without a parent window.
    v.update = [](st::Context& c) { mars_aut_f(c); };
    d.buttons = {{QStringLiteral("Spausdinti"), QStringLiteral("Spausdinti maršrutų sąrašą"),
                  [](fm::BrowseWindow& w) { marsrut_r(w.view().context(), &w); }, false}};
    return d;
}

// The order of the locals matters: the table's use counter is made first and so released last,
// after the window that reads the table is gone. The buffer is cleared before the window is built,
// so a route left there by an earlier call is not carried into the list.
int mars_aut_t(st::Context& ctx, QWidget* parent) {
    ui::TableUse use(ctx.table<db::MARS_AUT>(), 1);
    ctx.table<db::MARS_AUT>().clear();
    fm::BrowseDecl d = mars_aut_t_decl();
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

void mars_aut_f(st::Context& ctx, QWidget* parent) {
    // Position 93: the routes are listed, picked and printed, never changed.
    if (vehiclesForbidden(ctx)) {
        // No form window exists yet to answer the caller, so the request is taken off and the
        // response set by hand. Without this the caller would read whatever response an earlier
        // window left in the context.
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    ui::TableUse use(ctx.table<db::MARS_AUT>(), 1);
    fm::FormDecl d;
    d.table = &db::MARS_AUT::decl();
    d.tableName = QStringLiteral("MARS_AUT");
    d.title = QStringLiteral("Maršrutas");
    d.deleteBeforeOpen = true;
    d.confirm = fm::Confirm::Cancel23;
    d.keyNames = {{db::MARS_AUT::NUM_KEY, QStringLiteral("MAR:NUM_KEY")}};
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    // A delete needs no fields on the screen, so it runs on the prepared window and returns before
    // the controls are built.
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    // No rule on any field: a repeated number or an empty route is saved
    // as typed.
    w.build({
        fm::tab(QStringLiteral("Maršrutas")),
        fm::number(&R::NUM, QStringLiteral("Nr.:"), QStringLiteral("@n_5b")).chars(5),
        fm::text(&R::MARSRUT, QStringLiteral("Maršrutas:")).chars(70),
        fm::number(&R::KM, QStringLiteral("Atstumas:"), QStringLiteral("@n_8b")).chars(8),
        fm::text(&R::GRUPE, QStringLiteral("Grupė:")).chars(20),
    });
    w.setWindowTitle(d.title);
    w.run();
}

// The host lives in this frame for the whole run, and of the run's result only the response is
// handed back.
int marsrut_r(st::Context& ctx, QWidget* parent) {
    rpt::WindowHost host(parent);
    return marsrutReport(ctx, host, rpt::sessionFromProgram()).response;
}

}  // namespace fleet
