/*
 * Registers a launcher for each of three list windows under its menu name. When one runs, it
 * obtains the context for that launch, builds the browse over the matching table and hands the
 * window to ui::openWindow. Nothing is opened at registration.
 */
#include "lists/procedures.h"

#include "lists/decls.h"
#include "lists/lists.h"
#include "tables/absence.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace lists {

namespace {

fm::BrowseWindow* openOwn(std::shared_ptr<st::Context> ctx, st::Table& t, const fm::BrowseDecl& d, QWidget* parent) {
    // The use is shared, not local, because the window lives on after this function returns; it is
    // handed to the window below so the table stays in use with it.
    auto use = std::make_shared<ui::TableUse>(t, 1);
    t.clear();
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, d, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->keep(ctx);
    w->keep(use);
    return w;
}

}  // namespace

void registerProcedures(ui::Procedures& p) {
    auto own = [](const ui::Launch& l) { return ui::windowContext(l); };
    p.add(QStringLiteral("TKAT_T"), [own](const ui::Launch& l) {
        auto ctx = own(l);
        ui::openWindow(l, openOwn(ctx, ctx->table<db::TKAT>(), TKAT_decl(false), nullptr));
    });
    p.add(QStringLiteral("ATOIST_T"), [own](const ui::Launch& l) {
        auto ctx = own(l);
        ui::openWindow(l, openOwn(ctx, ctx->table<db::ATOIST>(), ATOIST_decl(), nullptr));
    });
    p.add(QStringLiteral("PROF_LPK"), [own](const ui::Launch& l) {
        auto ctx = own(l);
        // The box must be filled before the window is shown, since the insert priming reads the
        // window's current tab through it.
        auto self = std::make_shared<fm::BrowseWindow*>(nullptr);
        fm::BrowseWindow* w = openOwn(ctx, ctx->table<db::PROF_KLA>(), PROF_LPK_decl(self), nullptr);
        *self = w;
        ui::openWindow(l, w);
    });
}

}  // namespace lists
