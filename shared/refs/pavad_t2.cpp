/*
 * Runs a modal, selection-only browse over one list of PAVAD, taking the list number from the
 * buffer's ZNR. For lists 2 and 9 a row filter asks the rule set about each entry; other lists are
 * shown whole. The declaration is filled in first and then handed to the window, and the print
 * button doubles as the target of the F10 shortcut.
 */
#include "refs/pavad_t2.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "refs/pavad.h"
#include "report/pavad_windows.h"
#include "report/printing.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QPushButton>
#include <QShortcut>

#include <memory>
#include <vector>

namespace refs {

namespace {

db::PAVAD_Rec& rec(st::Table& t) { return fm::recordOf<db::PAVAD_Rec>(t); }

}  // namespace

int PAVAD_T2(st::Context& ctx, QWidget* parent) {
    auto& p = ctx.table<db::PAVAD>();
    // Read once at the start; title and filter are both chosen from this copy.
    const int list = p.rec.ZNR;
    // Declared ahead of the window, so the tables stay in use until it has been destroyed.
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (st::Table* t :
         std::initializer_list<st::Table*>{&p, &ctx.table<db::ARMIJA>(), &ctx.table<db::KORTA>(), &ctx.table<db::MEDKOR>(),
                                           &ctx.table<db::TAISEIL>(), &ctx.table<db::ZM01D>(), &ctx.table<db::ZUM01>()})
        uses.push_back(std::make_unique<ui::TableUse>(*t));

    fm::BrowseDecl d;
    d.title = listTitle(list);
    d.updateButtons = false;
    d.popup = QStringLiteral("&Išrinkti");
    d.popupActions = {fm::Action::Select};
    fm::ViewDecl& v = d.view;
    v.table = &db::PAVAD::decl();
    v.tableName = QStringLiteral("PAVAD");
    v.lines = 15;
    v.columns = {
        {QStringLiteral("Kodas"), 40, true, [](st::Table& t) { return QString::number(rec(t).KOD); }, {}},
        {QStringLiteral("Pavadinimas"), 220, false, [](st::Table& t) { return rec(t).PAV.str(); }, {}},
    };
    fm::SortDecl byName;
    byName.tab = QStringLiteral("Pagal pavadinimą");
    byName.key = db::PAVAD::PAV_KEY;
    byName.range = 1;
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(db::PAVAD::decl(), &db::PAVAD_Rec::PAV);
    byName.locatorEntry = true;
    byName.entryLength = 35;
    byName.entryTip = QStringLiteral("Ieškoti pavadinimo");
    // Units (rule kind 4) and collectives (kind 5) are limited by the rule
    // set and have no thumb stops; other lists show every entry.
    const int kind = list == 2 ? 4 : list == 9 ? 5 : 0;
    if (kind) {
        // With GLO_TAISRINK at 0 no rule set applies and each entry passes. Otherwise TAISRIN_F1
        // must answer "1": for list 9 and entry 12 it is asked with "5" and "12". The context is
        // captured by reference, which holds because the browse ends before this function returns.
        byName.filter = [&ctx, kind](st::Table& t, const fm::FilterVars&) {
            return app::mem().GLO_TAISRINK == 0 ||
                   dlg::TAISRIN_F1(ctx, QString::number(kind), QString::number(rec(t).KOD)) == QLatin1String("1");
        };
        byName.thumb = fm::Thumb::None;
    } else {
        byName.thumb = fm::Thumb::KeyStops;
    }
    v.sorts = {byName};
    d.buttons = {{QStringLiteral("Spausdinti [F10]"), QString(),
                  [](fm::BrowseWindow& w) {
                      // The brief print: every entry of the list by name.
                      st::Context& c = w.view().context();
                      rpt::PAVAD_R_PRINT(c, rpt::sessionFromProgram(), PAV_T_P1(c), &w);
                  },
                  true}};
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) {
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &w);
        QObject::connect(f10, &QShortcut::activated, &w, [&w] {
            // Index 0 is the print button, the only one declared above. The key obeys the button's
            // enabled state.
            if (w.extraButton(0)->isEnabled()) w.extraButton(0)->click();
        });
    };
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

}  // namespace refs
