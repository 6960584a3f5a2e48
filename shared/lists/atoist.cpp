// Vacation and absence order types: the browse with its rewrite of the
// built-in types 12 to 14, and the form that keeps the built-in types'
// numbers and refuses to delete them.
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "lists/decls.h"
#include "lists/lists.h"
#include "lists/lists_core.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/absence.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace lists {

namespace {

using R = db::ATOIST_Rec;
// Gives a typed view of the table's own buffer, not a copy: an assignment through it changes the
// record the form is holding and will save.
R& rec(st::Table& t) { return fm::recordOf<R>(t); }
// Goes both to the picker and to PAVADIN2 in ATOIST_F, so the codes offered and the codes accepted
// come from one list.
constexpr int kMarkingList = 139;

// Runs from the browse's extra button. No is the default answer, and any reply but Yes returns
// before the table's buffer or rows are touched.
void askAndRenew(fm::BrowseWindow& w) {
    ui::MessageRequest q;
    q.caption = QStringLiteral("Dėmesio");
    q.text = QStringLiteral("Ar atnaujinti/papildyti atostogų įsakymus?");
    q.icon = ui::Icon::Exclamation;
    q.buttons = ui::B_YES | ui::B_NO;
    q.defaultButton = ui::B_NO;
    if (ui::messageSeam().ask(q) != ui::B_YES) return;
    st::Context& ctx = w.view().context();
    // The rows are written through the browse's own instance; its buffer
    // comes back as the list left it.
    auto& t = ctx.table<db::ATOIST>();
    // Taken before the renewal, which works in this same buffer. Putting it back restores the
    // buffer only; the rows already rewritten stay rewritten.
    QByteArray keep = t.image();
    renewTypes12to14(ctx);
    t.setImage(keep);
}

}  // namespace

fm::BrowseDecl ATOIST_decl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Atostogų įsakymų tipai");
    d.insertText = QStringLiteral("&Įterpti");
    d.deleteText = QStringLiteral("&Šalinti");
    d.closeText = QStringLiteral("&Uždaryti");
    d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti|-|&Išrinkti");
    fm::ViewDecl& v = d.view;
    v.table = &db::ATOIST::decl();
    v.tableName = QStringLiteral("ATOIST");
    v.lines = 15;
    v.columns = {
        fm::col(&R::ID, QStringLiteral("ID"), 50, {}, true),
        fm::col(&R::PAV, QStringLiteral("Pavadinimas"), 380),
    };
    fm::SortDecl byId;
    byId.tab = QStringLiteral("Pagal id");
    byId.key = db::ATOIST::ID_KEY;
    byId.locator = fm::LocatorKind::Number;
    byId.locatorField = fm::fieldIndex(db::ATOIST::decl(), &R::ID);
    byId.locatorEntry = true;
    byId.entryLength = 3;
    byId.entryTip = QStringLiteral("Atostogos tipas");
    byId.thumb = fm::Thumb::KeyStops;
    fm::SortDecl byName;
    byName.tab = QStringLiteral("pavadinimą");
    byName.key = db::ATOIST::PAV_KEY;
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(db::ATOIST::decl(), &R::PAV);
    byName.locatorEntry = true;
    byName.entryLength = 60;
    byName.entryTip = QStringLiteral("Atostogos tipo pavadinimas");
    byName.thumb = fm::Thumb::KeyStops;
    v.sorts = {byId, byName};
    // The form gets nothing but the context: the request (insert, change, delete) and the record
    // to work on reach it through there, not as arguments.
    v.update = [](st::Context& c) { ATOIST_F(c); };
    d.buttons = {{QStringLiteral("Atnaujinti"), QString(), askAndRenew, false}};
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) { w.list()->setToolTip(QStringLiteral("Browsing the ATOIST file")); };
    // With no rows there is nothing to locate, so both entries are greyed. The loop index is the
    // position in v.sorts; a third sort with its own entry would need a higher bound here.
    d.onCurrent = [](fm::BrowseWindow& w) {
        const bool rows = !w.view().empty();
        for (int s = 0; s < 2; ++s)
            if (QLineEdit* e = w.locatorEntry(s)) e->setEnabled(rows);
    };
    return d;
}

int ATOIST_T(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::ATOIST>();
    // Declared before the window, so C++ destroys it after the window: the table stays in use for
    // as long as the browse exists.
    ui::TableUse use(t, 1);
    // A picker starts at the lowest type whatever the caller's buffer holds.
    t.clear();
    fm::BrowseDecl d = ATOIST_decl();
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

// The steps depend on their order. prepare() must succeed before the request and the record are
// read, a refused delete leaves before any control is built, and TIPAS is corrected before build()
// so that the form shows the corrected value.
void ATOIST_F(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::ATOIST>();
    ui::TableUse use(t, 1);
    ui::TableUse usePavad(ctx.table<db::PAVAD>(), 0);
    fm::FormDecl d;
    d.table = &db::ATOIST::decl();
    d.tableName = QStringLiteral("ATOIST");
    d.confirm = fm::Confirm::Cancel23;
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    const int request = w.request();
    // Taken once, before the clerk can edit the ID, so the delete and change tests below judge the
    // stored number and not a typed one.
    const bool builtIn = builtInType(rec(t).ID);
    if (request == fm::R_DELETE && builtIn) {
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Draudžiama"),
                          QStringLiteral("Atostogų įsakymų tipų nuo 0 iki 14 negalima šalinti!"), QStringLiteral("Dėmesio"));
        // This path never reaches run(), so the response is set by hand; the caller then sees a
        // cancelled request, not a finished delete.
        w.core().setResponse(fm::RS_CANCELLED);
        return;
    }
    // Type 5 is always saved as accruing.
    if (request != fm::R_INSERT && rec(t).ID == 5) rec(t).TIPAS = 0;

    // A marking must be a code of list 139; 0 is no marking.
    fm::Lookup marking = refs::listLookup(ctx, kMarkingList, refs::PAV_T_E_139);
    // A code exists when PAVADIN2 finds a non-empty name for it, so a list entry with a blank name
    // is refused like a missing one.
    marking.exists = [&ctx](int code) { return !refs::PAVADIN2(ctx, kMarkingList, code).isEmpty(); };
    // Shows just the first two characters of the name; code 0 gives an empty text without a
    // lookup.
    marking.name = [&ctx](int code) { return code ? refs::PAVADIN2(ctx, kMarkingList, code).left(2) : QString(); };
    marking.nameObject = QStringLiteral("ROD_PV");
    w.build({
        fm::tab(QStringLiteral("Informacija")),
        fm::text(&R::ID, QStringLiteral("ID:")).chars(3).check([](R& r) {
            // Both bounds are inclusive: 0 and 999 pass, while -1 and 1000 beep and fail the
            // check.
            if (r.ID >= 0 && r.ID <= 999) return true;
            QApplication::beep();
            return false;
        }),
        fm::text(&R::PAV, QStringLiteral("Pavadinimas:")).chars(60),
        fm::text(&R::PAV2, QStringLiteral("Pavadinimas spausdinant  įsakymus:"))
            .chars(60)
            .tipped(QStringLiteral("Šis pavadinimas naudojamas spausdinant atostogų įsakymus.\n"
                                   "Pvz.: Išleidžiamas Kasmetinių atostogų")),
        fm::options(&R::SD_POZ, QStringLiteral("Sodros forma:"),
                    {{QStringLiteral("Nepriskirta"), 0}, {QStringLiteral("12- SD"), 1}, {QStringLiteral("9 - SD"), 2}}),
        fm::options(&R::TIPAS, QStringLiteral("Atostogos:"),
                    {{QStringLiteral("Kaupiasi"), 0}, {QStringLiteral("Nesikaupia"), 1}}),
        fm::options(&R::RUSIS, QStringLiteral("Rūšis:"), {{QStringLiteral("Kasmetinės"), 0}, {QStringLiteral("Tikslinės"), 1}}),
        fm::lookup(&R::TAB_ROD, QStringLiteral("Tabelio žymėjimas:"), marking)
            .tipped(QStringLiteral("rodiklio numeris tabelyje")),
    });
    // The built-in types keep their number; type 5 always accrues.
    if (request == fm::R_CHANGE && builtIn) w.setEnabled(w.control(&R::ID), false);
    // The same condition as the assignment of TIPAS above, so the clerk cannot switch the forced 0
    // back before saving. It has to follow build(), which makes the controls that w.control()
    // looks up.
    if (request != fm::R_INSERT && rec(t).ID == 5) w.setEnabled(w.control(&R::TIPAS), false);
    w.setWindowTitle(fm::recordTitle(request));
    w.run();
}

}  // namespace lists
