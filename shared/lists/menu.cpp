/*
 * Turns a menu procedure's name into a browse window with its own context, returned to the caller.
 * The table is opened and its buffer blanked before the window is built on it, and the window then
 * holds both the context and the table's use. A null context or an unknown name gives a null
 * pointer.
 */
#include "lists/decls.h"
#include "lists/lists.h"
#include "tables/absence.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

namespace lists {

namespace {

fm::BrowseWindow* openOwn(std::shared_ptr<st::Context> ctx, st::Table& t, const fm::BrowseDecl& d, QWidget* parent) {
    auto use = std::make_shared<ui::TableUse>(t, 1);
    t.clear();
    // Request 0 opens the list for upkeep; a 4 left here would make it a picker.
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, d, parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->keep(ctx);
    w->keep(use);
    return w;
}

}  // namespace

fm::BrowseWindow* startMenuEntry(const QString& procedure, std::shared_ptr<st::Context> ctx, QWidget* parent) {
    if (!ctx) return nullptr;
    if (procedure == QLatin1String("TKAT_T")) return openOwn(ctx, ctx->table<db::TKAT>(), TKAT_decl(false), parent);
    if (procedure == QLatin1String("ATOIST_T")) return openOwn(ctx, ctx->table<db::ATOIST>(), ATOIST_decl(), parent);
    if (procedure == QLatin1String("PROF_LPK")) {
        // The declaration needs this box before the window exists, so it starts null and is filled
        // once the window is built.
        auto self = std::make_shared<fm::BrowseWindow*>(nullptr);
        fm::BrowseWindow* w = openOwn(ctx, ctx->table<db::PROF_KLA>(), PROF_LPK_decl(self), parent);
        *self = w;
        return w;
    }
    return nullptr;
}

}  // namespace lists
