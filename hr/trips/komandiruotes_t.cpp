// The list of the trip orders KOMANDIRUOTES_T: every order by date, each
// inserted, changed and deleted through the order entry (which numbers a
// new order from the blanks and keeps its blank in step), copied into a
// new order, printed, or handed to a document template of the trips.
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "hr/employees/employees.h"
#include "hr/trips/trips.h"
#include "hr/trips/windows.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace hr::trips {

namespace {

using H = db::KOM_DIRA_Rec;

// The order the list highlights, read again from the file (a cleared one
// when the list is empty).
H highlighted(fm::BrowseWindow& w) {
    if (w.view().empty() || !w.view().sync()) w.table().clear();
    return fm::recordOf<H>(w.table());
}

// The highlighted order and its lines into this window's copy, then a new
// order that takes it; an order with a line the user's rule set hides is
// not copied.  With an empty list the new order is a plain one.
void copy(fm::BrowseWindow& w) {
    st::Context& c = w.view().context();
    const H order = highlighted(w);
    if (refusedLine(c, order.ID)) {
        dlg::MSGF(c, 6167, 1, 0);
        return;
    }
    TripCopy& k = KOP_KOMA(c);
    k.order = order;
    k.lines = orderLines(c, order.ID);
    c.error().clear();
    // The browse is busy with this button: its insert is run on its view.
    w.view().update(fm::R_INSERT);
}

fm::BrowseDecl listDecl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Komandiruočių įsakymai");
    fm::editingButtons(d);
    d.closeText = QStringLiteral("&Uždaryti");
    fm::ViewDecl& v = d.view;
    v.table = &db::KOM_DIRA::decl();
    v.tableName = QStringLiteral("KOM_DIRA");
    v.lines = 15;
    v.columns = {
        fm::col(&H::IDATA, QStringLiteral("data"), 85, QStringLiteral("@d10.b")),
        fm::col<H>(QStringLiteral("Numeris"), 140, false, [](const H& h) { return orderNumber(h.ISER.str(), h.INR.str()); }),
        fm::col(&H::KOMENTARAS, QStringLiteral("Komentaras"), 420),
    };
    v.groups = {{QStringLiteral("Įsakymo"), 0, 1}};
    fm::SortDecl byDate;
    byDate.tab = QStringLiteral("Pagal  įsakymo datą");
    byDate.key = db::KOM_DIRA::UNI_KEY;
    byDate.locator = fm::LocatorKind::Date;
    byDate.locatorField = fm::fieldIndex(db::KOM_DIRA::decl(), &H::IDATA);
    byDate.locatorEntry = true;
    byDate.entryTip = QStringLiteral("Įsakymo data");
    byDate.thumb = fm::Thumb::KeyStops;
    v.sorts = {byDate};
    v.update = [](st::Context& c) { KOMAND_BF(c); };
    d.buttons = {
        {QStringLiteral("Spausdinti [F10]"), QStringLiteral("Spausdinti pažymėtą įsakymą"),
         [](fm::BrowseWindow& w) {
             highlighted(w);
             KOMANDIRUOTES_R(w.view().context(), &w);
             w.refresh();
         },
         true},
        {QString(), QStringLiteral("Kopijuoti pažymėtą įsakymą"), [](fm::BrowseWindow& w) { copy(w); }, false},
        {QString(), QStringLiteral("Dokumentai pagal komandiruočių šablonus"),
         [](fm::BrowseWindow& w) {
             highlighted(w);
             emp::startTemplateDocument(w.view().context(), kTripTemplates, &w);
         },
         false},
    };
    d.build = [](fm::BrowseWindow& w, QVBoxLayout*) { w.list()->setToolTip(QStringLiteral("Komandiruočių įsakymai")); };
    return d;
}

}  // namespace

fm::BrowseWindow* KOMANDIRUOTES_T(std::shared_ptr<st::Context> ctx, QWidget* parent) {
    std::shared_ptr<ui::TableUses> uses(new ui::TableUses{ctx->table<db::KOM_DIRA>(),
                                                          ctx->table<db::KOM_DIRB>(),
                                                          ctx->table<db::ZM01D>(),
                                                          ctx->table<db::BLNK>(),
                                                          ctx->table<db::TAISEIL>(),
                                                          {ctx->table<db::PAVAD>(), 0}});
    if (!uses->ok()) return nullptr;
    auto decl = std::make_shared<fm::BrowseDecl>(listDecl());
    ctx->table<db::KOM_DIRA>().clear();
    KOP_KOMA(*ctx) = TripCopy{};
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, *decl, parent);
    w->setObjectName(QStringLiteral("KOMANDIRUOTES_T"));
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

}  // namespace hr::trips
