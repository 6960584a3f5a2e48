/*
 * Shows the chart of accounts as a pick list and passes a chosen number back to a form's field.
 * SP_T3 fixes the account type in the buffer and runs the browse, whose filter then keeps only the
 * postable accounts. pickAccount wraps that in a select request and reads the result from the same
 * SP buffer, so nothing may touch the buffer between the two.
 */
#include "lists/sp_t3.h"

#include "forms/browse.h"
#include "lists/lists_core.h"
#include "tables/accounting.h"
#include "ui/checkopen.h"

#include <QFont>
#include <QTableWidget>

namespace lists {

namespace {

const db::SP_Rec& rec(const st::Table& t) { return fm::recordOf<db::SP_Rec>(t); }
const db::SP_Rec& recOf(const QByteArray& image) { return fm::recordOf<db::SP_Rec>(image); }

fm::BrowseDecl decl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Detalios sąskaitos");
    d.updateButtons = false;
    d.selectTip = QStringLiteral("Išrinkti pažymėtą");
    d.closeText = QStringLiteral("&Uždaryti");
    d.popup = QStringLiteral("&Išrinkti");
    d.popupActions = {fm::Action::Select};
    fm::ViewDecl& v = d.view;
    v.table = &db::SP::decl();
    v.tableName = QStringLiteral("SP");
    v.lines = 15;
    v.columns = {
        {QStringLiteral("Sąsk. Nr."), 140, false, [](st::Table& t) { return indentedAccount(rec(t)); }, {}},
        {QStringLiteral("Pavadinimas"), 300, false, [](st::Table& t) { return rec(t).SPAV.str(); }, {}},
    };
    fm::SortDecl byType;
    byType.key = db::SP::TIP_KEY;
    // The type is held fixed at "Detali", put into the buffer before the
    // view is built.
    byType.range = 1;
    // The range covers only the type; group and further division are tested here row by row.
    byType.filter = [](st::Table& t, const fm::FilterVars&) { return postableAccount(rec(t)); };
    byType.locator = fm::LocatorKind::Text;
    byType.locatorField = fm::fieldIndex(db::SP::decl(), &db::SP_Rec::SSAD);
    byType.locatorEntry = true;
    byType.entryTip = QStringLiteral("Ieškoti pagal sąskaitos numerį");
    byType.thumb = fm::Thumb::KeyStops;
    v.sorts = {byType};
    // Accounts of the top level in bold, the others regular, all in one
    // fixed-width face so the indentation lines up.
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) {
        w.list()->setFont(QFont(QStringLiteral("Courier New"), 12));
        w.list()->setToolTip(QStringLiteral("Sąskaitų sąrašas"));
    };
    // Fonts are set on the cells themselves, so they are worked out again from the page now shown
    // whenever this runs.
    d.onCurrent = [](fm::BrowseWindow& w) {
        const auto& page = w.view().page();
        for (int r = 0; r < w.list()->rowCount(); ++r) {
            // The list can have more rows than the page has records; the bounds test comes first
            // so those rows turn regular without reading past the page. Level 1 is bold and
            // unindented, level 2 regular with one blank before it.
            const bool bold = r < int(page.size()) && recOf(page[size_t(r)].image).SLYG == 1;
            for (int c = 0; c < w.list()->columnCount(); ++c)
                if (auto* it = w.list()->item(r, c)) {
                    // Starting from the list's font keeps the fixed-width face and changes only
                    // the weight.
                    QFont f = w.list()->font();
                    f.setBold(bold);
                    it->setFont(f);
                }
        }
    };
    return d;
}

}  // namespace

int SP_T3(st::Context& ctx, QWidget* parent) {
    auto& sp = ctx.table<db::SP>();
    // The chart of accounts belongs to the accounting program: never created
    // here.
    ui::TableUse use(sp, 0);
    // Without the table there is nothing to choose, so the caller gets a cancelled pick and its
    // account stays as it was.
    if (!use.ok()) {
        fm::Call call(ctx);
        return fm::RS_CANCELLED;
    }
    sp.clear();
    // Must follow the clear and precede the window, because the view takes its fixed type from the
    // buffer.
    sp.rec.STIP = kDetailedType;
    fm::BrowseDecl d = decl();
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

bool pickAccount(st::Context& ctx, QString& account, QWidget* parent) {
    // The request is 4 for this call; any response but completed leaves `account` untouched.
    if (fm::callWith(ctx, fm::R_SELECT, [&] { SP_T3(ctx, parent); }) != fm::RS_COMPLETED) return false;
    const QString chosen = ctx.table<db::SP>().rec.SSAD.str();
    if (chosen.isEmpty()) return false;  // an empty list chose nothing
    account = chosen;
    return true;
}

}  // namespace lists
