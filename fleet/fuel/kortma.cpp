// The fuel cards' materially responsible people "Atsakingi": the list
// kortma_t (with its holders' tab) and the card of one responsible person
// KORTMA_F.
#include "dialogs/messages.h"
#include "fleet/fuel/fuel_windows.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace fleet {

namespace {

using R = db::KORTMA_Rec;

// A refusal of the fuel forms: a plain message, no caption and no icon.
bool refuse(const QString& text) {
    ui::MessageRequest m;
    m.text = text;
    ui::messageSeam().ask(m);
    // The false goes straight back as the field check's answer, so a check can be written as
    // "condition || refuse(text)" and blocks the entry after the message.
    return false;
}

}  // namespace

// One declaration serves two places: the window of its own that kortma_t opens (holdersTab false)
// and the tab inside kuras_k (holdersTab true). Columns, table and update are shared; the flag
// changes texts, row count, selection and sorting, so a new column shows up in both.
fm::BrowseDecl kortmaDecl(st::Context& ctx, bool holdersTab) {
    // The surname column keeps this pointer, so the context has to outlive the declaration
    // returned here.
    st::Context* c = &ctx;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Atsakingi");
    fm::editingButtons(d);
    if (!holdersTab) {
        d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti|-|&Išrinkti");
        // The actions pair with the pop-up texts in order and the "-" separator takes no entry:
        // five parts in the text, four actions. Keep both lists in step.
        d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete, fm::Action::Select};
        d.selectNeedsRow = true;
        d.selectTip = QStringLiteral("Išrinkti pažymėtą įrašą.");
        fm::recordTips(d);
    } else {
        d.insertText = QStringLiteral("Įterpti");
        d.changeText = QStringLiteral("Redaguoti");
        d.deleteText = QStringLiteral("Šalinti");
        d.popup = QStringLiteral("Įterpti|Redaguoti|Šalinti");
    }
    fm::ViewDecl& v = d.view;
    v.table = &db::KORTMA::decl();
    v.tableName = QStringLiteral("KORTMA");
    v.lines = holdersTab ? 9 : 15;
    v.columns = {
        fm::col(&R::MA, holdersTab ? QStringLiteral("Nr.") : QStringLiteral("Kodas"), 60, QStringLiteral("@n_5B"), true),
        fm::col<R>(QStringLiteral("Pavardė"), 230, false, [c](const R& r) { return refs::PAVADIN2(*c, 1, r.MA); }),
        fm::col(&R::KORT_NR, holdersTab ? QStringLiteral("Kortelės numeris") : QStringLiteral("Kortelės Nr."), 170),
    };
    v.groups = {{holdersTab ? QStringLiteral("Materialiai atsakingas") : QStringLiteral("Materialia atsakingas"), 0, 1}};
    fm::SortDecl byHolder;
    byHolder.tab = holdersTab ? QString() : QStringLiteral("Pagal mat. atsakingą");
    byHolder.key = db::KORTMA::MA_KEY;
    byHolder.locator = fm::LocatorKind::Number;
    byHolder.locatorField = fm::fieldIndex(db::KORTMA::decl(), &R::MA);
    byHolder.locatorEntry = !holdersTab;
    byHolder.thumb = fm::Thumb::KeyStops;
    v.sorts = {byHolder};
    // The second order, by card number, exists in the window of its own alone; the tab inside
    // kuras_k stays with the holder's order and gets no entry field for it.
    if (!holdersTab) {
        fm::SortDecl byCard;
        byCard.tab = QStringLiteral("Pagal Kortelės Nr.");
        byCard.key = db::KORTMA::KORT_KEY;
        byCard.locator = fm::LocatorKind::Text;
        byCard.locatorField = fm::fieldIndex(db::KORTMA::decl(), &R::KORT_NR);
        byCard.locatorEntry = true;
        byCard.thumb = fm::Thumb::KeyStops;
        v.sorts.push_back(byCard);
    }
    // Insert, change and delete all end here; KORTMA_F tells them apart by the request it finds in
    // the context.
    v.update = [](st::Context& x) { KORTMA_F(x); };
    return d;
}

void kortma_t(st::Context& ctx, QWidget* parent) {
    // The table uses and the declaration come before the window, so on leaving the window is
    // destroyed first, while they still exist.
    ui::TableUse use(ctx.table<db::KORTMA>(), 1), usePav(ctx.table<db::PAVAD>(), 0);
    const fm::BrowseDecl d = kortmaDecl(ctx, false);
    fm::BrowseWindow w(ctx, d, parent);
    w.run();
}

void KORTMA_F(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::KORTMA>();
    ui::TableUse use(t, 1), usePav(ctx.table<db::PAVAD>(), 0);
    fm::FormDecl d;
    d.table = &db::KORTMA::decl();
    d.tableName = QStringLiteral("KORTMA");
    d.deleteBeforeOpen = true;
    d.confirm = fm::Confirm::Cancel23;
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    // A delete has no fields to show, so it runs before build() and the checks below do not take
    // part in it.
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    // The two checks differ in strength: a holder code of 0 brings up message 1005 and still
    // passes, while a blank card number is refused. The 1 given to listLookup is the same list
    // number that the surname column of kortmaDecl gives to PAVADIN2.
    w.build({
        fm::tab(QStringLiteral("Žinynas")),
        fm::lookup(&R::MA, QStringLiteral("Materialiai atsakingas:"), refs::listLookup(ctx, 1)).chars(5).check([&ctx](R& r) {
            // A code of 0 is let through once it has been said.
            if (r.MA == 0) dlg::MSGF(ctx, 1005);
            return true;
        }),
        fm::text(&R::KORT_NR, QStringLiteral("Kortelės numeris:")).chars(20).check([](R& r) {
            return !r.KORT_NR.isBlank() || refuse(QStringLiteral("Kortelės numerį įvesti būtina"));
        }),
    });
    w.setWindowTitle(QStringLiteral("Žinynas"));
    w.run();
}

}  // namespace fleet
