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

constexpr int kTextMemo = 0;

db::VERTAPR_Rec& rec(st::Table& t) { return *reinterpret_cast<db::VERTAPR_Rec*>(t.buffer()); }

}  // namespace

int& KOD_TXT() {
    static int kind = 4;
    return kind;
}

int PRIMIN_T(st::Context& ctx, int kind, QWidget* parent) {
    if (kind == 0) kind = 4;
    auto& t = ctx.table<db::VERTAPR>();
    t.clear();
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
    byNr.locatorField = db::VERTAPR::decl().fieldIndex("NN");
    v.sorts = {byNr};
    v.update = [parent](st::Context& c) { PRIMIN_F(c, parent); };
    // Beside the list: the whole text of the highlighted row.
    auto box = std::make_shared<QPlainTextEdit*>(nullptr);
    d.build = [box](fm::BrowseWindow& w, QVBoxLayout* layout) {
        *box = new QPlainTextEdit(&w);
        (*box)->setReadOnly(true);
        (*box)->setObjectName(QStringLiteral("tekstas"));
        layout->addWidget(*box);
    };
    d.onCurrent = [box](fm::BrowseWindow& w) {
        if (*box) (*box)->setPlainText(w.view().empty() ? QString() : w.table().memo(kTextMemo));
    };
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

void PRIMIN_F(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::VERTAPR>();
    ui::TableUse use(t);
    const int nn = db::VERTAPR::decl().fieldIndex("NN");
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
    if (!w.prepare()) return;
    w.setWindowTitle(QStringLiteral("Tekstas"));
    QWidget* p = w.page(QStringLiteral("Tekstas"));
    w.addField(p, QStringLiteral("Nr.:"), nn, {},
               fm::FieldOpts{8, false, QStringLiteral("Nomenklatūrinis numeris (vertybės arba technologinės kortelės)")});
    QPlainTextEdit* text = w.addMemo(p, QStringLiteral("Tekstas:"), kTextMemo, 3000);
    text->setToolTip(QStringLiteral("Materialinės vertybės, Technologinės kortelės, Nurašymo akto aprašymas, Priminimo tekstas"));
    QLabel* n1 = w.addNote(p, QStringLiteral("Šablonas {SUMA} tekste keičiamas skolos suma,"));
    QLabel* n2 = w.addNote(p, QStringLiteral("o {SUMA_ZODZIAIS} - skolos suma žodžiais."));
    w.addNote(p, QStringLiteral("Šablonas {SUMA_DLSP} tekste keičiamas delspinigių suma"));
    w.addNote(p, QStringLiteral("o {SUMA_DLSP_ZODZIAIS} - delspinigių suma žodžiais"));
    if (t.rec.KODAS == 5) {
        n1->hide();
        n2->hide();
    }
    w.tabs()->tabBar()->hide();
    w.run();
}

}  // namespace refs
