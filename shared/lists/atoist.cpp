// Vacation and absence order types: the browse with its rewrite of the
// built-in types 12 to 14, and the form that keeps the built-in types'
// numbers and refuses to delete them.
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "lists/lists.h"
#include "lists/decls.h"
#include "lists/lists_core.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/absence.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace lists {

namespace {

db::ATOIST_Rec& rec(st::Table& t) { return *reinterpret_cast<db::ATOIST_Rec*>(t.buffer()); }
int fieldOf(const char* name) { return db::ATOIST::decl().fieldIndex(name); }
constexpr int kMarkingList = 139;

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
        {QStringLiteral("ID"), 50, true, [](st::Table& t) { return QString::number(rec(t).ID); }, {}},
        {QStringLiteral("Pavadinimas"), 380, false, [](st::Table& t) { return rec(t).PAV.str(); }, {}},
    };
    fm::SortDecl byId;
    byId.tab = QStringLiteral("Pagal id");
    byId.key = db::ATOIST::ID_KEY;
    byId.locator = fm::LocatorKind::Number;
    byId.locatorField = fieldOf("ID");
    byId.locatorEntry = true;
    byId.entryLength = 3;
    byId.entryTip = QStringLiteral("Atostogos tipas");
    byId.thumb = fm::Thumb::KeyStops;
    fm::SortDecl byName;
    byName.tab = QStringLiteral("pavadinimą");
    byName.key = db::ATOIST::PAV_KEY;
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fieldOf("PAV");
    byName.locatorEntry = true;
    byName.entryLength = 60;
    byName.entryTip = QStringLiteral("Atostogos tipo pavadinimas");
    byName.thumb = fm::Thumb::KeyStops;
    v.sorts = {byId, byName};
    v.update = [](st::Context& c) { ATOIST_F(c); };
    d.buttons = {{QStringLiteral("Atnaujinti"), QString(), askAndRenew, false}};
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) { w.list()->setToolTip(QStringLiteral("Browsing the ATOIST file")); };
    d.onCurrent = [](fm::BrowseWindow& w) {
        const bool rows = !w.view().empty();
        for (int s = 0; s < 2; ++s)
            if (QLineEdit* e = w.locatorEntry(s)) e->setEnabled(rows);
    };
    return d;
}

namespace {

QString actionCaption(int request) {
    switch (request) {
        case fm::R_INSERT: return QStringLiteral("Naujas įrašas");
        case fm::R_CHANGE: return QStringLiteral("Redaguojamas įrašas");
        case fm::R_DELETE: return QStringLiteral("Šalinamas įrašas");
        default: return QString();
    }
}

}  // namespace

int ATOIST_T(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::ATOIST>();
    ui::TableUse use(t, 1);
    // A picker starts at the lowest type whatever the caller's buffer holds.
    t.clear();
    fm::BrowseDecl d = ATOIST_decl();
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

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
    const bool builtIn = builtInType(rec(t).ID);
    if (request == fm::R_DELETE && builtIn) {
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Draudžiama"), QStringLiteral("Atostogų įsakymų tipų nuo 0 iki 14 negalima šalinti!"),
                          QStringLiteral("Dėmesio"));
        w.core().setResponse(fm::RS_CANCELLED);
        return;
    }
    // Type 5 is always saved as accruing.
    if (request != fm::R_INSERT && rec(t).ID == 5) rec(t).TIPAS = 0;

    QWidget* page = w.page(QStringLiteral("Informacija"));
    QLineEdit* id = w.addField(page, QStringLiteral("ID:"), fieldOf("ID"),
                               [&] {
                                   const int32_t v = rec(t).ID;
                                   if (v >= 0 && v <= 999) return true;
                                   QApplication::beep();
                                   return false;
                               },
                               fm::FieldOpts{3, false, QString()});
    w.addField(page, QStringLiteral("Pavadinimas:"), fieldOf("PAV"), {}, fm::FieldOpts{60, false, QString()});
    w.addField(page, QStringLiteral("Pavadinimas spausdinant  įsakymus:"), fieldOf("PAV2"), {},
               fm::FieldOpts{60, false,
                             QStringLiteral("Šis pavadinimas naudojamas spausdinant atostogų įsakymus.\n"
                                            "Pvz.: Išleidžiamas Kasmetinių atostogų")});
    w.addChoice(page, QStringLiteral("Sodros forma:"), fieldOf("SD_POZ"),
                {{QStringLiteral("Nepriskirta"), 0}, {QStringLiteral("12- SD"), 1}, {QStringLiteral("9 - SD"), 2}});
    QWidget* accrual = w.addChoice(page, QStringLiteral("Atostogos:"), fieldOf("TIPAS"),
                                   {{QStringLiteral("Kaupiasi"), 0}, {QStringLiteral("Nesikaupia"), 1}});
    w.addChoice(page, QStringLiteral("Rūšis:"), fieldOf("RUSIS"),
                {{QStringLiteral("Kasmetinės"), 0}, {QStringLiteral("Tikslinės"), 1}});
    QLineEdit* marking = w.addField(page, QStringLiteral("Tabelio žymėjimas:"), fieldOf("TAB_ROD"), {},
                                    fm::FieldOpts{5, true, QStringLiteral("rodiklio numeris tabelyje")});
    QLabel* markName = w.addNote(page, QString());
    markName->setObjectName(QStringLiteral("ROD_PV"));
    // A marking must be a code of list 139; 0 is no marking.
    auto exists = [&] {
        const int code = rec(t).TAB_ROD;
        return code == 0 || !refs::PAVADIN2(ctx, kMarkingList, code).isEmpty();
    };
    auto pick = [&] {
        if (refs::PAV_T_E_139(ctx, &w) != fm::RS_COMPLETED) return false;
        rec(t).TAB_ROD = ctx.table<db::PAVAD>().rec.KOD.value();
        return true;
    };
    w.setLookup(marking, exists, [&] {
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        return pick();
    });
    w.afterEvent = [&] {
        const int code = rec(t).TAB_ROD;
        markName->setText(code ? refs::PAVADIN2(ctx, kMarkingList, code).left(2) : QString());
    };
    if (request == fm::R_CHANGE && builtIn) w.setEnabled(id, false);
    if (request != fm::R_INSERT && rec(t).ID == 5) w.setEnabled(accrual, false);
    w.setWindowTitle(actionCaption(request));
    w.run();
}

}  // namespace lists
