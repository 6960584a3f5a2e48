// The list of the group qualification orders KVALIFIKACIJOS_T: the orders
// by date, each inserted, changed and deleted through the order form
// (which takes the lines and their records with a deleted or abandoned
// order), copied into a new order, printed, or handed to a document
// template of the qualification orders.
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "hr/employees/employees.h"
#include "hr/staff/qualification.h"
#include "hr/staff/windows.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace hr::staff {

namespace {

using H = db::KVALIS_Rec;

// The template group of the qualification orders in reference list 179.
constexpr int kOrderTemplates = 7;

// The order the list highlights, read again from the file (a cleared one
// when the list is empty).
H highlighted(fm::BrowseWindow& w) {
    if (w.view().empty() || !w.view().sync()) w.table().clear();
    return fm::recordOf<H>(w.table());
}

// The highlighted order into the copy buffer, then a new order that takes
// it; an order with a line the user's rule set hides is not copied.
void copy(fm::BrowseWindow& w) {
    if (w.view().empty()) return;
    st::Context& c = w.view().context();
    const H order = highlighted(w);
    if (refusedLine(c, order.ID)) {
        dlg::MSGF(c, 6167, 1, 0);
        return;
    }
    KOP_KVAL() = copyOrder(c, order);
    KIS_ID() = 0;
    // The browse is busy with this button: its insert is run on its view.
    w.view().update(fm::R_INSERT);
}

fm::BrowseDecl listDecl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Kvalifikacijų įsakymai");
    fm::editingButtons(d);
    d.closeText = QStringLiteral("&Uždaryti");
    fm::ViewDecl& v = d.view;
    v.table = &db::KVALIS::decl();
    v.tableName = QStringLiteral("KVALIS");
    v.lines = 15;
    v.columns = {
        fm::col(&H::IDATA, QStringLiteral("Data"), 85, QStringLiteral("@d10.b")),
        fm::col(&H::INR, QStringLiteral("Numeris"), 90),
        fm::col(&H::KPAVAD, QStringLiteral("Pavadinimas"), 260),
        fm::col(&H::KVIETA, QStringLiteral("Vieta"), 200),
        fm::col(&H::KOMENTARAS, QStringLiteral("Komentaras"), 300),
    };
    v.groups = {{QStringLiteral("Įsakymo"), 0, 1}, {QStringLiteral("Kvalifikacijos kursų"), 2, 3}};
    fm::SortDecl byDate;
    byDate.tab = QStringLiteral("&Pagal įsakymo datą");
    byDate.key = db::KVALIS::UNI_KEY;
    byDate.locator = fm::LocatorKind::Date;
    byDate.locatorField = fm::fieldIndex(db::KVALIS::decl(), &H::IDATA);
    byDate.locatorEntry = true;
    byDate.entryTip = QStringLiteral("Įsakymo data");
    byDate.thumb = fm::Thumb::KeyStops;
    v.sorts = {byDate};
    v.update = [](st::Context& c) { UPDATEKVALIS(c); };
    d.buttons = {
        {QStringLiteral("Spausdinti [F10]"), QStringLiteral("Spausdinti pažymėtą įsakymą"),
         [](fm::BrowseWindow& w) {
             highlighted(w);
             KVALIFIKACIJOS_R(w.view().context(), &w);
             w.refresh();
         },
         true},
        {QString(), QStringLiteral("Kopijuoti pažymėtą įsakymą"), [](fm::BrowseWindow& w) { copy(w); }, true},
        {QString(), QStringLiteral("Dokumentai pagal kvalifikacijos kėlimo įsakymų šablonus"),
         [](fm::BrowseWindow& w) {
             highlighted(w);
             emp::startTemplateDocument(w.view().context(), kOrderTemplates, &w);
         },
         false},
    };
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) { w.list()->setToolTip(QStringLiteral("Kvalifikacijos kėlimo įsakymai")); };
    return d;
}

}  // namespace

fm::BrowseWindow* KVALIFIKACIJOS_T(std::shared_ptr<st::Context> ctx, QWidget* parent) {
    std::shared_ptr<ui::TableUses> uses(new ui::TableUses{ctx->table<db::KVALIF>(),
                                                          ctx->table<db::KVALIS>(),
                                                          ctx->table<db::KVALISB>(),
                                                          ctx->table<db::ZM01D>(),
                                                          {ctx->table<db::PAVAD>(), 0}});
    if (!uses->ok()) return nullptr;
    auto decl = std::make_shared<fm::BrowseDecl>(listDecl());
    ctx->table<db::KVALIS>().clear();
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, *decl, parent);
    w->setObjectName(QStringLiteral("KVALIFIKACIJOS_T"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->selectButton()->hide();
    QPushButton* print = w->extraButton(0);
    print->setObjectName(QStringLiteral("print"));
    print->setShortcut(QKeySequence(Qt::Key_F10));
    QPushButton* copyButton = w->extraButton(1);
    copyButton->setObjectName(QStringLiteral("copy"));
    copyButton->setIcon(w->style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    QPushButton* docs = w->extraButton(2);
    docs->setObjectName(QStringLiteral("documents"));
    docs->setIcon(w->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    w->keep(ctx);
    w->keep(uses);
    w->keep(decl);
    return w;
}

}  // namespace hr::staff
