// The routes list "Maršrutai": by code or by name, with a filter on a
// fragment of the route's text.
#include "fleet/lists/wemars.h"

#include "dialogs/helpers.h"
#include "forms/browse.h"
#include "tables/fleet.h"
#include "ui/checkopen.h"

#include <QKeySequence>
#include <QPushButton>

namespace fleet {

namespace {

using R = db::WEMARS_Rec;

// An empty fragment shows every route, else those whose name holds it in
// any letter case.
bool holdsFragment(st::Table& t, const fm::FilterVars& v) {
    // An input that is not among the variables counts as an empty fragment, and so does one of
    // blanks alone, so neither hides a route.
    auto it = v.find(QStringLiteral("pav_frag"));
    if (it == v.end() || it->second.trimmed().isEmpty()) return true;
    return dlg::MZFILTR(it->second, fm::recordOf<R>(t).PAV.str()) == QLatin1String("1");
}

}  // namespace

fm::BrowseDecl WEMARS_decl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Maršrutai");
    d.insertText = QStringLiteral("&Įterpti");
    d.deleteText = QStringLiteral("&Šalinti");
    d.selectTip = QStringLiteral("Išrinkti pažymėtą");
    d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti|-|&Išrinkti");
    fm::ViewDecl& v = d.view;
    v.table = &db::WEMARS::decl();
    v.tableName = QStringLiteral("WEMARS");
    v.lines = 15;
    v.columns = {
        fm::col(&R::KOD, QStringLiteral("Kodas"), 60, QStringLiteral("@n_4B"), true),
        fm::col(&R::PAV, QStringLiteral("Maršrutas"), 480),
    };
    fm::SortDecl byCode;
    byCode.tab = QStringLiteral("Pagal kodą");
    byCode.key = db::WEMARS::KOD_KEY;
    byCode.filter = holdsFragment;
    byCode.locator = fm::LocatorKind::Number;
    byCode.locatorField = fm::fieldIndex(db::WEMARS::decl(), &R::KOD);
    byCode.locatorEntry = true;
    byCode.entryLength = 4;
    byCode.entryTip = QStringLiteral("Maršruto kodas");
    byCode.thumb = fm::Thumb::KeyStops;
    // Copied only once byCode is complete: the filter, the locator entry and the thumb setting
    // carry over, so the fragment narrows both tabs alike. What differs by name has to be
    // overridden below.
    fm::SortDecl byName = byCode;
    byName.tab = QStringLiteral("Pavadinimą");
    byName.key = db::WEMARS::PAV_KEY;
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(db::WEMARS::decl(), &R::PAV);
    byName.entryLength = 50;
    byName.entryTip = QStringLiteral("Maršruto pavadinimas");
    v.sorts = {byCode, byName};
    v.update = [](st::Context& c) { WEMARS_F(c); };
    // The input's name must match the one holdsFragment looks up; otherwise the filter would find
    // no fragment and let every route through.
    d.inputs = {
        {QStringLiteral("pav_frag"), QStringLiteral("Fragmentas:"), 25, QStringLiteral("Paieška pagal pavadinimo fragmentą.")}};
    d.buttons = {{QStringLiteral("Spausdinti [F10]"), QStringLiteral("Spausdinti maršrutų sąrašą"),
                  [](fm::BrowseWindow& w) {
                      WEMARS_R(w.view().context(), &w);
                      // routesInOrder clears and walks the same context's WEMARS table, so the
                      // list is loaded again after printing instead of relying on the table's
                      // earlier position.
                      w.refresh();
                  },
                  false}};
    return d;
}

int WEMARS(st::Context& ctx, QWidget* parent) {
    // Declared before the window, so it is destroyed after it and the table stays in use for the
    // window's whole life.
    ui::TableUse use(ctx.table<db::WEMARS>(), 1);
    ctx.table<db::WEMARS>().clear();
    fm::BrowseDecl d = WEMARS_decl();
    fm::BrowseWindow w(ctx, d, parent);
    // Index 0 is the print button, the sole entry in the declaration's buttons. The "[F10]" in its
    // title is only text; the key is bound here, before the window runs.
    w.extraButton(0)->setShortcut(QKeySequence(Qt::Key_F10));
    // The register opens on its name order.
    w.setSort(1);
    return w.run();
}

}  // namespace fleet
