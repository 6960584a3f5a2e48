// Tariff categories: the menu's browse, the forms' picker, the rights test
// before the form and the form of one category.
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "lists/lists.h"
#include "lists/decls.h"
#include "lists/lists_core.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace lists {

namespace {

db::TKAT_Rec& rec(st::Table& t) { return *reinterpret_cast<db::TKAT_Rec*>(t.buffer()); }
int fieldOf(const char* name) { return db::TKAT::decl().fieldIndex(name); }

QString number(st::Table& t) {
    const int n = rec(t).TKA;
    return n ? QString::number(n) : QString();
}
QString rate(st::Table& t) {
    const st::Decimal r = rec(t).TKF.value();
    return r.isZero() ? QString() : r.toString();
}

const QString kTab = QStringLiteral("Tarifinės kategorijos");

// picker: the picker's columns, its tab showing PAVARDE and its select
// button visible (disabled) outside select mode.
}  // namespace

fm::BrowseDecl TKAT_decl(bool picker) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Tarifinės kategorijos");
    d.insertText = QStringLiteral("&Įterpti");
    d.deleteText = QStringLiteral("&Šalinti");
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
    v.columns = {
        {picker ? QStringLiteral("Nr.") : QStringLiteral("Kategorija"), 70, true, number, {}},
        {picker ? QStringLiteral("Kategorija") : QStringLiteral("Pavadinimas"), 250, false,
         [](st::Table& t) { return rec(t).TKPAV.str(); }, {}},
        {picker ? QStringLiteral("Įkainis") : QStringLiteral("Tarifinis įkainis"), 110, true, rate, {}},
    };
    fm::SortDecl s;
    s.tab = kTab;
    s.key = db::TKAT::TKA_KEY;
    s.locator = fm::LocatorKind::Number;
    s.locatorField = fieldOf("TKA");
    s.locatorEntry = true;
    s.entryLength = 4;
    s.entryTip = picker ? QStringLiteral("Tarifinė kategorija") : QStringLiteral("Ieškoti kategorijos");
    s.thumb = fm::Thumb::KeyStops;
    v.sorts = {s};
    v.update = [](st::Context& c) { TKAT_F_S(c); };
    // One tab over the list (a single sort order has no tab bar of its own).
    d.build = [picker](fm::BrowseWindow& w, QVBoxLayout* top) {
        auto* tab = new QTabBar(&w);
        tab->setObjectName(QStringLiteral("sheet"));
        tab->addTab(kTab);
        tab->setFocusPolicy(Qt::NoFocus);
        top->insertWidget(0, tab);
        if (!picker) w.list()->setToolTip(QStringLiteral("Tarifinių kategorijų sąrašas"));
    };
    d.onCurrent = [picker](fm::BrowseWindow& w) {
        const bool rows = !w.view().empty();
        if (QLineEdit* e = w.locatorEntry(0)) e->setEnabled(rows);
        if (picker && rows)
            if (auto* tab = w.findChild<QTabBar*>(QStringLiteral("sheet"))) tab->setTabText(0, app::state().PAVARDE);
    };
    return d;
}

namespace {

int runBrowse(st::Context& ctx, bool picker, QWidget* parent) {
    auto& t = ctx.table<db::TKAT>();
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

void TKAT_F_S(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    if (!TKAT_allowed(ctx, request)) {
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
    d.prime = [](st::Table& tb) { rec(tb).POZ = "0"; };
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    auto message = [&ctx](int nr) {
        app::mem().MESSAGE = dlg::MSGF(ctx, nr, 1, 0).left(50);
        return false;
    };
    QWidget* page = w.page(app::state().PAVARDE);
    QLineEdit* nr = w.addField(page, QStringLiteral("Tarifinė kategorija:"), fieldOf("TKA"),
                               [&] { return rec(t).TKA != 0 || message(1005); },
                               fm::FieldOpts{4, true, QStringLiteral("Tarifinė kategorija")});
    QLineEdit* name = w.addField(page, QStringLiteral("Pavadinimas:"), fieldOf("TKPAV"),
                                 [&] { return !rec(t).TKPAV.isBlank() || message(1001); },
                                 fm::FieldOpts{35, false, QStringLiteral("Tarifinės kateg. pavadinimas")});
    QLineEdit* rateField = w.addField(page, QStringLiteral("Tarifinis įkainis:"), fieldOf("TKF"), {},
                                      fm::FieldOpts{10, true, QStringLiteral("Tarifinis įkainis")});
    auto* poz = w.addChoice(page, QString(), fieldOf("POZ"),
                            {{QStringLiteral("Nuo minimalios mėnesinės algos"), 0},
                             {QStringLiteral("Nuo bazinės mėnesinės algos"), 1}});
    if (w.request() == fm::R_CHANGE && TKAT_readOnly())
        for (QWidget* c : std::initializer_list<QWidget*>{nr, name, rateField, poz}) w.setEnabled(c, false);
    w.run();
}

}  // namespace lists
