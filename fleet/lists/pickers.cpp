// The fleet program's small pick lists: the employees, the accounts, the
// correspondents and the payment kinds, each a browse declaration opened
// with the select request.
#include "fleet/lists/pickers.h"

#include "forms/browse.h"
#include "lists/lists_core.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QLineEdit>
#include <QTableWidget>

namespace fleet {

namespace {

// The shape the four share: a pick list without update buttons, whose
// pop-up offers only the choice.
fm::BrowseDecl pickList(const QString& title, const st::TableDecl& table, const QString& tableName) {
    fm::BrowseDecl d;
    d.title = title;
    d.updateButtons = false;
    d.selectTip = QStringLiteral("Išrinkti pažymėtą");
    d.popup = QStringLiteral("&Išrinkti");
    d.popupActions = {fm::Action::Select};
    d.selectNeedsRow = true;
    d.view.table = &table;
    d.view.tableName = tableName;
    d.view.lines = 15;
    return d;
}

int run(st::Context& ctx, const fm::BrowseDecl& d, QWidget* parent) {
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

}  // namespace

fm::BrowseDecl zm01d_t_decl() {
    using R = db::ZM01D_Rec;
    fm::BrowseDecl d = pickList(QStringLiteral("Darbuotojai"), db::ZM01D::decl(), QStringLiteral("ZM01D"));
    d.view.locatorLength = 31;
    d.view.columns = {
        fm::col(&R::PVT, QStringLiteral("Pavardė, vardas,  tėvo vardas"), 280),
        fm::col(&R::TN, QStringLiteral("Tabelinis numeris"), 130, QStringLiteral("@n_5B"), true),
    };
    fm::SortDecl s;
    s.key = db::ZM01D::PVT_KEY;
    s.locator = fm::LocatorKind::Text;
    s.locatorField = fm::fieldIndex(db::ZM01D::decl(), &R::PVT);
    s.locatorEntry = true;
    s.entryLength = 35;
    s.entryTip = QStringLiteral("Pavardė, vardas, tėvo vardas");
    s.thumb = fm::Thumb::KeyStops;
    d.view.sorts = {s};
    return d;
}

int zm01d_t(st::Context& ctx, QWidget* parent) {
    ui::TableUse z(ctx.table<db::ZM01D>(), 1);
    ui::TableUse p(ctx.table<db::PAVAD>(), 0);
    auto& t = ctx.table<db::ZM01D>();
    t.clear();
    fm::BrowseDecl d = zm01d_t_decl();
    return run(ctx, d, parent);
}

fm::BrowseDecl SP_T1_decl() {
    using R = db::SP_Rec;
    fm::BrowseDecl d = pickList(QStringLiteral("Detalios sąskaitos"), db::SP::decl(), QStringLiteral("SP"));
    d.closeText = QStringLiteral("&Uždaryti");
    d.view.columns = {
        fm::col(&R::SSAD, QStringLiteral("Sąsk. Nr."), 100),
        fm::col(&R::SPAV, QStringLiteral("Pavadinimas"), 300),
    };
    fm::SortDecl s;
    s.key = db::SP::TIP_KEY;
    // The type is held fixed at "Detali" (the key ignores case, so any
    // letter case of it), put into the buffer before the view is built.
    s.range = 1;
    s.locator = fm::LocatorKind::Text;
    s.locatorField = fm::fieldIndex(db::SP::decl(), &R::SSAD);
    s.locatorEntry = true;
    s.entryLength = 9;
    s.entryTip = QStringLiteral("Saskaitos numeris");
    s.thumb = fm::Thumb::KeyStops;
    d.view.sorts = {s};
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) { w.list()->setToolTip(QStringLiteral("Sąskaitų planas")); };
    // The long name of the highlighted account as the name cell's tip.
    d.onCurrent = [](fm::BrowseWindow& w) {
        const auto& page = w.view().page();
        for (int r = 0; r < w.list()->rowCount() && r < int(page.size()); ++r)
            if (auto* it = w.list()->item(r, 1)) it->setToolTip(fm::recordOf<R>(page[size_t(r)].image).SPAV2.str());
    };
    return d;
}

int SP_T1(st::Context& ctx, QWidget* parent) {
    auto& sp = ctx.table<db::SP>();
    // The chart of accounts is the accounting program's: never made here.
    ui::TableUse use(sp, 0);
    if (!use.ok()) {
        fm::Call call(ctx);
        return fm::RS_CANCELLED;
    }
    sp.clear();
    sp.rec.STIP = lists::kDetailedType;
    fm::BrowseDecl d = SP_T1_decl();
    return run(ctx, d, parent);
}

fm::BrowseDecl KOR_TI_decl() {
    using R = db::KORTA_Rec;
    fm::BrowseDecl d = pickList(QStringLiteral("Inventorinės kortelės"), db::KORTA::decl(), QStringLiteral("KORTA"));
    d.view.columns = {
        fm::col(&R::PAV, QStringLiteral("Pavadinimas"), 260),
        fm::col(&R::INV, QStringLiteral("Inventorinis nr."), 120, QStringLiteral("@n-12B"), true),
        // The cards carry no responsible person the list could show.
        fm::col<R>(QStringLiteral("Materialiai atsakingas"), 170, false, [](const R&) { return QString(); }),
        fm::col(&R::S, QStringLiteral("Vertė"), 120, QStringLiteral("@n-_15.2"), true),
    };
    fm::SortDecl s;
    s.key = db::KORTA::GRAND_KEY;
    s.locator = fm::LocatorKind::Text;
    s.locatorField = fm::fieldIndex(db::KORTA::decl(), &R::PAV);
    s.locatorEntry = true;
    s.entryLength = 35;
    s.entryTip = QStringLiteral("Materialinės vertybės pavad.");
    s.thumb = fm::Thumb::KeyStops;
    d.view.sorts = {s};
    return d;
}

int KOR_TI(st::Context& ctx, QWidget* parent) {
    ui::TableUse use(ctx.table<db::KORTA>(), 1);
    ctx.table<db::KORTA>().clear();
    fm::BrowseDecl d = KOR_TI_decl();
    return run(ctx, d, parent);
}

fm::BrowseDecl DRKM_T_decl() {
    using R = db::DRKM_Rec;
    fm::BrowseDecl d = pickList(QStringLiteral("Apmokėjimo rūšys"), db::DRKM::decl(), QStringLiteral("DRKM"));
    d.closeText = QStringLiteral("&Uždaryti");
    d.view.locatorLength = 3;
    d.view.columns = {
        fm::col(&R::DRK, QStringLiteral("Kodas"), 60, QStringLiteral("@n_3B"), true),
        fm::col(&R::DAP, QStringLiteral("Pavadinimas"), 260),
    };
    fm::SortDecl s;
    s.key = db::DRKM::DRK_KEY;
    s.filter = [](st::Table& t, const fm::FilterVars&) {
        const int code = fm::recordOf<R>(t).DRK;
        return code >= 100 && code <= 799;
    };
    s.locator = fm::LocatorKind::Number;
    s.locatorField = fm::fieldIndex(db::DRKM::decl(), &R::DRK);
    s.locatorEntry = true;
    s.entryLength = 3;
    s.thumb = fm::Thumb::KeyStops;
    d.view.sorts = {s};
    // The code entry only shows what is typed on the list: it never keeps
    // the focus.
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) {
        if (QLineEdit* e = w.locatorEntry(0)) e->setFocusPolicy(Qt::NoFocus);
    };
    return d;
}

int DRKM_T_(st::Context& ctx, QWidget* parent) {
    ui::TableUse use(ctx.table<db::DRKM>(), 1);
    ctx.table<db::DRKM>().clear();
    fm::BrowseDecl d = DRKM_T_decl();
    return run(ctx, d, parent);
}

}  // namespace fleet
