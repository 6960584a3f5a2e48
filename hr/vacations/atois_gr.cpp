// The list of the group vacation orders ATOIS_GR: the orders by date or by
// number, each inserted, changed and deleted through the order form,
// printed, or handed to a document template of the group orders.
#include "forms/browse.h"
#include "hr/calendar/atost.h"
#include "hr/employees/employees.h"
#include "hr/vacations/order_windows.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QPushButton>
#include <QStyle>

namespace hr::vac {

namespace {

using R = db::ATOISA_Rec;

// The order the list highlights, read again from the file (a cleared one
// when the list is empty).
R highlighted(fm::BrowseWindow& w) {
    // The order of the tests matters: sync() is tried only when the list has rows. If there are
    // none or the reading fails, the record is cleared, so the caller gets a blank order and not
    // the remains of an earlier one.
    if (w.view().empty() || !w.view().sync()) w.table().clear();
    return fm::recordOf<R>(w.table());
}

// The group's templates for the highlighted order.
void documents(fm::BrowseWindow& w) {
    // Called for its effect on the ATOISA record: the highlighted order is read into it before the
    // templates are started. The returned copy is not needed here.
    highlighted(w);
    emp::startTemplateDocument(w.view().context(), kGroupOrderTemplates, &w);
}

// The type column keeps a reference to ctx and uses it whenever a row is drawn up, so the context
// must outlive the declaration. ATOIS_GR sees to that by having the window keep both.
fm::BrowseDecl listDecl(st::Context& ctx) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Grupiniai  atostogų įsakymai");
    fm::editingButtons(d);
    d.closeText = QStringLiteral("&Uždaryti");
    fm::ViewDecl& v = d.view;
    v.table = &db::ATOISA::decl();
    v.tableName = QStringLiteral("ATOISA");
    v.lines = 15;
    v.columns = {
        fm::col(&R::AN, QStringLiteral("numeris"), 90),
        fm::col(&R::AD, QStringLiteral("data"), 85, QStringLiteral("@d10.b")),
        fm::col(&R::APR, QStringLiteral("pradžia"), 85, QStringLiteral("@d10.b")),
        fm::col(&R::APB, QStringLiteral("pabaiga"), 85, QStringLiteral("@d10.b")),
        fm::col<R>(QStringLiteral("Tipas"), 220, false, [&ctx](const R& r) { return TIPAS(ctx, r.TIPAS); }),
        fm::col(&R::KOMENT, QStringLiteral("Komentaras"), 320),
    };
    // The numbers are the first and last column under each heading, counted from 0: "Įsakymo"
    // spans the number and date, "Atostogų" the start, end and type, and the comment column has
    // none. Moving a column means changing these too.
    v.groups = {{QStringLiteral("Įsakymo"), 0, 1}, {QStringLiteral("Atostogų"), 2, 4}};
    fm::SortDecl byDate;
    byDate.tab = QStringLiteral("&Pagal įsakymo datą");
    byDate.key = db::ATOISA::UNI_KEY;
    fm::SortDecl byNumber;
    byNumber.tab = QStringLiteral("&Pagal įsakymo numerį");
    byNumber.key = db::ATOISA::AN_KEY;
    v.sorts = {byDate, byNumber};
    v.update = [](st::Context& c) { UPDATEATOISA(c); };
    // The position in this list is the button's number: ATOIS_GR reaches the documents button as
    // extraButton(0) and the print button as extraButton(1).
    d.buttons = {
        {QString(), QStringLiteral("Dokumentai pagal grupinių įsakymų šablonus"), [](fm::BrowseWindow& w) { documents(w); }},
        {QStringLiteral("Spausdinti [F10]"), QStringLiteral("Spausdinti pažymėtą įsakymą"),
         [](fm::BrowseWindow& w) {
             // A copy of the record, so the order being printed does not change if ATOISA is read
             // again meanwhile. The list is refreshed once the printing call returns.
             const R order = highlighted(w);
             startGroupOrderPrint(w.view().context(), order, &w);
             w.refresh();
         }},
    };
    return d;
}

}  // namespace

fm::BrowseWindow* ATOIS_GR(std::shared_ptr<st::Context> ctx, QWidget* parent) {
    // Held by a shared pointer because the window goes on after this function returns, and the
    // tables must stay in use as long as it does.
    std::shared_ptr<ui::TableUses> uses(new ui::TableUses{ctx->table<db::ATOISA>(),
                                                          ctx->table<db::ATOISB>(),
                                                          ctx->table<db::ATOIST>(),
                                                          ctx->table<db::ATOST>(),
                                                          ctx->table<db::ATOSTD>(),
                                                          {ctx->table<db::PAVAD>(), 0}});
    // Without its tables the list is not built, so the caller must be ready for a null pointer.
    if (!uses->ok()) return nullptr;
    auto decl = std::make_shared<fm::BrowseDecl>(listDecl(*ctx));
    ctx->table<db::ATOISA>().clear();
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, *decl, parent);
    w->setObjectName(QStringLiteral("ATOIS_GR"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->selectButton()->hide();
    QPushButton* docs = w->extraButton(0);
    docs->setObjectName(QStringLiteral("documents"));
    docs->setIcon(w->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    QPushButton* print = w->extraButton(1);
    print->setObjectName(QStringLiteral("print"));
    print->setShortcut(QKeySequence(Qt::Key_F10));
    // The window was built on references to the context and the declaration. Keeping the three
    // shared pointers in it ties their life to the window's; without this they would be released
    // at the return below.
    w->keep(ctx);
    w->keep(uses);
    w->keep(decl);
    return w;
}

}  // namespace hr::vac
