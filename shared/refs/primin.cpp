/*
 * Shows the stored texts of one kind in a modal browse with a read-only pane for the highlighted
 * text, and edits a single text in a form. The browse leaves the kind both in the VERTAPR buffer,
 * which limits its rows, and in KOD_TXT(), from which the form primes a new record. PRIMIN_F
 * relies on that number, so the browse should have set it before a text is inserted.
 */
#include "refs/primin.h"

#include "forms/browse.h"
#include "forms/form.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace refs {

namespace {

// Index of the text among the table's memos; the pane and the form must use the same one.
constexpr int kTextMemo = 0;

db::VERTAPR_Rec& rec(st::Table& t) { return fm::recordOf<db::VERTAPR_Rec>(t); }

}  // namespace

// Starts at 4, the same kind that PRIMIN_T takes for 0. Returned by reference so the browse can
// set it.
int& KOD_TXT() {
    static int kind = 4;
    return kind;
}

int PRIMIN_T(st::Context& ctx, int kind, QWidget* parent) {
    if (kind == 0) kind = 4;
    auto& t = ctx.table<db::VERTAPR>();
    t.clear();
    // Set after the clear, which would otherwise wipe it, and before the browse starts, whose
    // range is taken from this field.
    t.rec.KODAS = uint8_t(kind);
    KOD_TXT() = kind;
    ui::TableUse use(t);

    fm::BrowseDecl d;
    d.title = QStringLiteral("Tekstai");
    d.selectText = QStringLiteral("Pasirinkti");
    d.insertText = QStringLiteral("Įterpti");
    d.changeText = QStringLiteral("Redaguoti");
    d.deleteText = QStringLiteral("Šalinti");
    fm::ViewDecl& v = d.view;
    v.table = &db::VERTAPR::decl();
    v.tableName = QStringLiteral("VERTAPR");
    v.lines = 12;
    v.columns = {{QStringLiteral("Nr."), 70, true, [](st::Table& r) { return QString::number(rec(r).NN); }, {}}};
    fm::SortDecl byNr;
    byNr.tab = QStringLiteral("Pagal Nr.");
    byNr.key = db::VERTAPR::KODAS_KEY;
    byNr.range = 1;  // VER:KODAS = kod_txt
    byNr.locator = fm::LocatorKind::Number;
    byNr.locatorField = fm::fieldIndex(db::VERTAPR::decl(), &db::VERTAPR_Rec::NN);
    v.sorts = {byNr};
    // Insert, change and delete all go through the form, which gets the browse's parent as its
    // own.
    v.update = [parent](st::Context& c) { PRIMIN_F(c, parent); };
    // Beside the list: the whole text of the highlighted row.
    auto box = std::make_shared<QPlainTextEdit*>(nullptr);
    // The pane does not exist until the window is built, so both lambdas share a pointer to its
    // pointer: this one fills it, the next one reads it.
    d.build = [box](fm::BrowseWindow& w, QVBoxLayout* layout) {
        *box = new QPlainTextEdit(&w);
        (*box)->setReadOnly(true);
        (*box)->setObjectName(QStringLiteral("tekstas"));
        layout->addWidget(*box);
    };
    d.onCurrent = [box](fm::BrowseWindow& w) {
        // Does nothing until the pane has been built. An empty list blanks the pane, so the text
        // of a row just deleted does not linger.
        if (*box) (*box)->setPlainText(w.view().empty() ? QString() : w.table().memo(kTextMemo));
    };
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

void PRIMIN_F(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::VERTAPR>();
    ui::TableUse use(t);
    const int nn = fm::fieldIndex(db::VERTAPR::decl(), &db::VERTAPR_Rec::NN);
    fm::FormDecl d;
    d.table = &db::VERTAPR::decl();
    d.tableName = QStringLiteral("VERTAPR");
    d.autoKey = db::VERTAPR::KODAS_KEY;
    d.confirm = fm::Confirm::Cancel23;
    d.historyFields = {nn};
    d.deleteBeforeOpen = true;
    d.keyNames = {{db::VERTAPR::KODAS_KEY, QStringLiteral("TIPAS ir Vertybė")}};
    // A new text is of the kind the browse shows, without text or picture.
    d.prime = [](st::Table& r) { rec(r).KODAS = uint8_t(KOD_TXT()); };
    fm::FormWindow w(ctx, d, parent);
    // When the form cannot be prepared, nothing is built or shown.
    if (!w.prepare()) return;
    w.setWindowTitle(QStringLiteral("Tekstas"));
    using R = db::VERTAPR_Rec;
    fm::Field text = fm::memo(kTextMemo, QStringLiteral("Tekstas:"), 3000);
    text.tip = QStringLiteral("Materialinės vertybės, Technologinės kortelės, Nurašymo akto aprašymas, Priminimo tekstas");
    // The debt sum's templates do not apply to texts of kind 5.
    const bool debt = t.rec.KODAS != 5;
    std::vector<fm::Field> f = {
        fm::tab(QStringLiteral("Tekstas")),
        fm::text(&R::NN, QStringLiteral("Nr.:"))
            .chars(8)
            .tipped(QStringLiteral("Nomenklatūrinis numeris (vertybės arba technologinės kortelės)")),
        text,
    };
    // For kind 5 only the two notes on the debt sum are left out; those on the late-payment
    // interest follow for each kind.
    if (debt) {
        f.push_back(fm::note(QStringLiteral("Šablonas {SUMA} tekste keičiamas skolos suma,")));
        f.push_back(fm::note(QStringLiteral("o {SUMA_ZODZIAIS} - skolos suma žodžiais.")));
    }
    f.push_back(fm::note(QStringLiteral("Šablonas {SUMA_DLSP} tekste keičiamas delspinigių suma")));
    f.push_back(fm::note(QStringLiteral("o {SUMA_DLSP_ZODZIAIS} - delspinigių suma žodžiais")));
    w.build(f);
    // The form has a single tab, so its bar would offer no choice.
    w.tabs()->tabBar()->hide();
    w.run();
}

}  // namespace refs
