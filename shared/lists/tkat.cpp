// Tariff categories: the menu's browse, the forms' picker, the rights test
// before the form and the form of one category.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "lists/decls.h"
#include "lists/lists.h"
#include "lists/lists_core.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace lists {

namespace {

using R = db::TKAT_Rec;

const QString kTab = QStringLiteral("Tarifinės kategorijos");

// picker: the picker's columns, its tab showing PAVARDE and its select
// button visible (disabled) outside select mode.
}  // namespace

// Serves the upkeep list and the forms' picker from one declaration. Key, locator and update
// procedure are the same for both; `picker` changes the captions, the popup menu and the tab's
// text.
fm::BrowseDecl TKAT_decl(bool picker) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Tarifinės kategorijos");
    d.insertText = QStringLiteral("&Įterpti");
    d.deleteText = QStringLiteral("&Šalinti");
    // The picker's popup offers selection alone, so its single entry is tied to the Select action.
    if (picker) {
        d.selectText = QStringLiteral("Išrinkti");
        d.popup = QStringLiteral("Išrinkti");
        d.popupActions = {fm::Action::Select};
    } else {
        d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti|-|&Išrinkti");
    }
    fm::ViewDecl& v = d.view;
    v.table = &db::TKAT::decl();
    v.tableName = QStringLiteral("TKAT");
    v.lines = 15;
    // A zero rate is shown as an empty cell, not as 0.
    v.columns = {
        fm::col(&R::TKA, picker ? QStringLiteral("Nr.") : QStringLiteral("Kategorija"), 70, QStringLiteral("@n_6B"), true),
        fm::col(&R::TKPAV, picker ? QStringLiteral("Kategorija") : QStringLiteral("Pavadinimas"), 250),
        fm::col<R>(picker ? QStringLiteral("Įkainis") : QStringLiteral("Tarifinis įkainis"), 110, true,
                   [](const R& r) { return r.TKF.value().isZero() ? QString() : r.TKF.value().toString(); }),
    };
    fm::SortDecl s;
    s.tab = kTab;
    s.key = db::TKAT::TKA_KEY;
    s.locator = fm::LocatorKind::Number;
    s.locatorField = fm::fieldIndex(db::TKAT::decl(), &R::TKA);
    s.locatorEntry = true;
    s.entryLength = 4;
    s.entryTip = picker ? QStringLiteral("Tarifinė kategorija") : QStringLiteral("Ieškoti kategorijos");
    s.thumb = fm::Thumb::KeyStops;
    v.sorts = {s};
    // Updates go through TKAT_F_S, not straight to the form, so the rights test comes before any
    // insert, change or delete.
    v.update = [](st::Context& c) { TKAT_F_S(c); };
    // One tab over the list (a single sort order has no tab bar of its own).
    d.build = [picker](fm::BrowseWindow& w, QVBoxLayout* top) {
        auto* tab = new QTabBar(&w);
        // The name is how onCurrent finds this tab again to change its text.
        tab->setObjectName(QStringLiteral("sheet"));
        tab->addTab(kTab);
        tab->setFocusPolicy(Qt::NoFocus);
        top->insertWidget(0, tab);
        if (!picker) w.list()->setToolTip(QStringLiteral("Tarifinių kategorijų sąrašas"));
    };
    d.onCurrent = [picker](fm::BrowseWindow& w) {
        const bool rows = !w.view().empty();
        // With no rows there is nothing to search, so the entry is disabled until the list has
        // some.
        if (QLineEdit* e = w.locatorEntry(0)) e->setEnabled(rows);
        if (picker && rows)
            if (auto* tab = w.findChild<QTabBar*>(QStringLiteral("sheet"))) tab->setTabText(0, app::state().PAVARDE);
    };
    return d;
}

namespace {

// Runs either browse modally and returns its response. The request is left as the caller set it in
// the context, and that decides whether the window is in select mode.
int runBrowse(st::Context& ctx, bool picker, QWidget* parent) {
    auto& t = ctx.table<db::TKAT>();
    // Outlives the window declared below it, so the table stays in use until the window is gone.
    ui::TableUse use(t, 1);
    // The picker always starts at the first category, whatever the caller's
    // buffer holds.
    t.clear();
    fm::BrowseDecl d = TKAT_decl(picker);
    fm::BrowseWindow w(ctx, d, parent);
    if (picker && !w.selectMode()) {
        w.selectButton()->setVisible(true);
        w.selectButton()->setEnabled(false);
    }
    return w.run();
}

}  // namespace

int TKAT_T(st::Context& ctx, QWidget* parent) { return runBrowse(ctx, false, parent); }
int TKAT_T1(st::Context& ctx, QWidget* parent) { return runBrowse(ctx, true, parent); }

// Builds the three callbacks a form's category field needs. They hold the context by reference, so
// the lookup must not outlive it, and all of them work in the context's TKAT buffer, replacing the
// record there.
fm::Lookup tariffLookup(st::Context& ctx) {
    fm::Lookup tariff;
    tariff.exists = [&ctx](int code) {
        auto& t = ctx.table<db::TKAT>();
        t.clear();
        t.rec.TKA = int16_t(code);
        const bool found = t.get(db::TKAT::TKA_KEY);
        // An unknown code is a plain "no" for the field, so the failed read leaves no error
        // behind.
        ctx.error().clear();
        return found;
    };
    tariff.pick = [&ctx](int* code, QWidget* parent) {
        auto& t = ctx.table<db::TKAT>();
        t.clear();
        t.rec.TKA = int16_t(*code);
        // TKAT_T1 takes its request from the context, so it has to be set before the call.
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        const int a = TKAT_T1(ctx, parent);
        // The outcome is already in `a`; resetting the response keeps a completed pick from being
        // taken for the calling form's own result.
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        // A cancelled pick returns before `code` is written. After a completed one the buffer
        // still holds the chosen category, and its number is copied from there.
        if (a != fm::RS_COMPLETED) return false;
        *code = t.rec.TKA;
        return true;
    };
    // Takes its own copy of `exists`, as the local `tariff` is gone once the lookup is returned.
    tariff.name = [exists = tariff.exists, &ctx](int code) {
        // Code 0 means no category and is not read. For any other code, a successful `exists` has
        // left the record in the buffer, where the next line finds the name.
        if (code == 0 || !exists(code)) return QString();
        return ctx.table<db::TKAT>().rec.TKPAV.str();
    };
    return tariff;
}

// The request is only read here, so that TKAT_F still finds it in the context when the rights test
// passes.
void TKAT_F_S(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    if (!TKAT_allowed(ctx, request)) {
        // A refusal clears the request and answers cancelled, so the browse that called sees that
        // nothing was changed.
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    TKAT_F(ctx, parent);
}

void TKAT_F(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::TKAT>();
    ui::TableUse use(t, 1);
    fm::FormDecl d;
    d.table = &db::TKAT::decl();
    d.tableName = QStringLiteral("TKAT");
    d.deleteBeforeOpen = true;
    // A new category starts with POZ "0", the first of the two options offered below.
    d.prime = [](st::Table& tb) { fm::recordOf<R>(tb).POZ = "0"; };
    // Only a change can turn into mere viewing; inserts and deletes that come through TKAT_F_S
    // have been allowed or refused before this point.
    d.readOnly = [](int request) { return request == fm::R_CHANGE && TKAT_readOnly(); };
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    // A deletion runs without fields, so the checks below cannot hold it up.
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    // Shows the message, keeps its first 50 characters in MEM.MESSAGE and returns false, so that a
    // check can read "valid or message". Category 0, for example, fails the first test, shows 1005
    // and makes the whole check false; a valid value never gets as far as the message.
    auto message = [&ctx](int nr) {
        app::mem().MESSAGE = dlg::MSGF(ctx, nr, 1, 0).left(50);
        return false;
    };
    w.build({
        fm::tab(app::state().PAVARDE),
        fm::number(&R::TKA, QStringLiteral("Tarifinė kategorija:"))
            .chars(4)
            .tipped(QStringLiteral("Tarifinė kategorija"))
            .check([&](R& r) { return r.TKA != 0 || message(1005); }),
        fm::text(&R::TKPAV, QStringLiteral("Pavadinimas:"))
            .chars(35)
            .tipped(QStringLiteral("Tarifinės kateg. pavadinimas"))
            .check([&](R& r) { return !r.TKPAV.isBlank() || message(1001); }),
        fm::number(&R::TKF, QStringLiteral("Tarifinis įkainis:")).chars(10).tipped(QStringLiteral("Tarifinis įkainis")),
        fm::options(&R::POZ, QString(),
                    {{QStringLiteral("Nuo minimalios mėnesinės algos"), 0}, {QStringLiteral("Nuo bazinės mėnesinės algos"), 1}}),
    });
    // The field checks refer to the local `message`, so the form has to finish running before this
    // function returns.
    w.run();
}

}  // namespace lists
