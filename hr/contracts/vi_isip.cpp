// The standard clause texts of one kind: the list, which is also the
// contract forms' picker, and the form of one text.
#include "dialogs/helpers.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/contracts/contracts.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace hr::contracts {

namespace {
using R = db::VI_ISIP_Rec;
}

// A kind with no caption of its own, such as 7, falls to the plain "Tekstai", so the list still
// opens for it.
QString clauseCaption(int kind) {
    switch (kind) {
        case 3: return QStringLiteral("Tekstai: Terminuota iki");
        case 4: return QStringLiteral("Tekstai: Darbo užmokestis");
        case 5: return QStringLiteral("Tekstai: Darbdavio įsipareigojimai");
        case 6: return QStringLiteral("Tekstai: Darbuotojo įsipareigojimai");
        case 11: return QStringLiteral("Tekstai: Darbo sutarties vieta");
        case 22: return QStringLiteral("Tekstai: Sutarties sąlygos");
        case 44: return QStringLiteral("Tekstai: Išbandymo laikotarpis");
        case 45: return QStringLiteral("Tekstai: Kitos būtinosios darbo sutarties sąlygos");
        case 55: return QStringLiteral("Tekstai: Nustatoma darbo trukmė");
        case 66: return QStringLiteral("Nustatomas ne visas darbo laikas");
        case 77: return QStringLiteral("Kitos darbo sutarties sąlygos, dėl kurių šalys sulygsta");
        case 88: return QStringLiteral("Kasmetinių atostogų suteikimo tvarka");
        default: return QStringLiteral("Tekstai");
    }
}

// The kind is kept in several places that must agree: the range or filter of each tab, the record
// primed for an insert, and the table buffer set just before the window opens.
int VI_ISIP_T(st::Context& ctx, int kind, QWidget* parent) {
    auto& v = ctx.table<db::VI_ISIP>();
    ui::TableUse use(v);
    fm::BrowseDecl d;
    d.title = clauseCaption(kind);
    d.insertText = QStringLiteral("&Įterpti");
    d.deleteText = QStringLiteral("&Šalinti");
    d.closeText = QStringLiteral("Uždaryti");
    d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti|-|&Išrinkti");
    fm::ViewDecl& view = d.view;
    view.table = &db::VI_ISIP::decl();
    view.tableName = QStringLiteral("VI_ISIP");
    view.lines = 14;
    view.columns = {
        fm::col(&R::EIL_NR, QStringLiteral("Eil. Nr."), 60, QStringLiteral("@n_5B"), true),
        fm::col(&R::PAV, QString(), 560),
        fm::col(&R::ZNR, QString(), 30, QStringLiteral("@n_5B"), true),
    };
    // This tab has no filter. It is held to one kind by a range over the first part of its key,
    // which takes its value from the ZNR put in the buffer below.
    fm::SortDecl byLine;
    byLine.tab = QStringLiteral("Pagal Eil. Nr.");
    byLine.key = db::VI_ISIP::ZNR2_KEY;
    byLine.range = 1;
    fm::SortDecl byText;
    byText.tab = QStringLiteral("Pagal pavadinimą");
    byText.key = db::VI_ISIP::PAV_KEY;
    // The key by text is not ranged by kind, so without this test the tab would also list the
    // texts of other kinds.
    byText.filter = [kind](st::Table& t, const fm::FilterVars&) { return fm::recordOf<R>(t).ZNR == kind; };
    byText.locator = fm::LocatorKind::Text;
    byText.locatorField = fm::fieldIndex(db::VI_ISIP::decl(), &R::PAV);
    byText.locatorEntry = true;
    byText.entryLength = 100;
    view.sorts = {byLine, byText};
    // A new text gets the kind before its form opens; with another ZNR it would be stored but
    // missing from this list.
    view.primeInsert = [kind](st::Table& t, const fm::FilterVars&) { fm::recordOf<R>(t).ZNR = int16_t(kind); };
    view.update = [kind, parent](st::Context& c) { VI_ISIP_F(c, kind, parent); };
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) {
        w.list()->setToolTip(QStringLiteral("Tekstų sąrašas darbuotojo sutarčiai apibrėžti"));
    };
    // Sorts count from 0, so 1 is the tab by text, the one declared with a locator entry. The
    // entry is switched off while the list is empty, as there is nothing to find.
    d.onCurrent = [](fm::BrowseWindow& w) {
        if (QLineEdit* e = w.locatorEntry(1)) e->setEnabled(!w.view().empty());
    };
    // The order matters: clearing after the kind is set would wipe the value that the first tab's
    // range needs.
    v.clear();
    v.rec.ZNR = int16_t(kind);
    fm::BrowseWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("VI_ISIP_T"));
    return w.run();
}

void VI_ISIP_F(st::Context& ctx, int kind, QWidget* parent) {
    auto& v = ctx.table<db::VI_ISIP>();
    ui::TableUse use(v);
    // The title depends on the request left in the context by the caller; anything but an insert
    // gets the editing title.
    const int request = fm::GLOBALREQUEST(ctx);
    fm::FormDecl d;
    d.table = &db::VI_ISIP::decl();
    d.tableName = QStringLiteral("VI_ISIP");
    d.deleteBeforeOpen = true;
    d.title = request == fm::R_INSERT ? QStringLiteral("Naujo įrašo įvedimas") : QStringLiteral("Įrašo redagavimas");
    d.prime = [kind](st::Table& t) { fm::recordOf<R>(t).ZNR = int16_t(kind); };
    // Every text it writes is of the kind asked.
    d.complete = [kind](st::Table& t) {
        fm::recordOf<R>(t).ZNR = int16_t(kind);
        return true;
    };
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("VI_ISIP_F"));
    // When preparation fails, the form is left before its fields are built or it is run.
    if (!w.prepare()) return;
    w.build({
        fm::tab(QStringLiteral("Tekstas")),
        fm::number(&R::EIL_NR, QStringLiteral("Eil. Nr.:"), QStringLiteral("@n_5B")).chars(5),
        fm::text(&R::PAV, QStringLiteral("Tekstas:")).chars(100).check([&ctx](R& r) {
            // The helper's answer is turned round: a nonzero result from it makes the field's
            // check false.
            return !dlg::TIKRIN_SIMBOLIUS(ctx, r.PAV.str(), 0);
        }),
    });
    w.setWindowTitle(d.title);
    w.run();
}

}  // namespace hr::contracts
