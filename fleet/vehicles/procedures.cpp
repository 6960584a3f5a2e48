/*
 * Registers the procedures that the menu starts by name. The vehicle register and the responsible
 * list each open their tables on the window's context and leave a browse window open when the
 * procedure returns. The window therefore keeps shared pointers to the context and the table uses,
 * and deletes itself on close, which lets them go. KNT_F_M keeps nothing, since it runs on the
 * launching frame's context.
 */
#include "fleet/vehicles/procedures.h"

#include "fleet/vehicles/knt_f.h"
#include "fleet/vehicles/mat_aut.h"
#include "fleet/vehicles/vehicles.h"
#include "forms/browse.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace fleet {

void registerVehicleProcedures(ui::Procedures& p) {
    // The register, a window of its own in the frame.
    p.add(QStringLiteral("aut_t"), [](const ui::Launch& l) {
        std::shared_ptr<st::Context> ctx = ui::windowContext(l);
        auto& t = ctx->table<db::AUT>();
        auto use = std::make_shared<ui::TableUse>(t, 1);
        auto cards = std::make_shared<ui::TableUse>(ctx->table<db::KORTA>(), 1);
        t.clear();
        // Request 0 marks a browse opened for itself, unlike the R_SELECT with which a form calls
        // the vehicle list.
        fm::GLOBALREQUEST(*ctx) = 0;
        auto* w = new fm::BrowseWindow(*ctx, aut_t_decl(false), nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->keep(ctx);
        w->keep(use);
        w->keep(cards);
        ui::openWindow(l, w);
    });
    // The responsible employees; position 93 of the user's rights closes it
    // without a word.
    p.add(QStringLiteral("mat_aut_t"), [](const ui::Launch& l) {
        std::shared_ptr<st::Context> ctx = ui::windowContext(l);
        // Tested before the tables are opened, so a refused user leaves no table open.
        if (vehiclesForbidden(*ctx)) return;
        auto& t = ctx->table<db::MAT_AUT>();
        auto use = std::make_shared<ui::TableUse>(t, 1);
        // The vehicles and the reference lists are needed by the two text columns, which look up a
        // name for the row shown.
        auto vehicles = std::make_shared<ui::TableUse>(ctx->table<db::AUT>(), 1);
        auto lists = std::make_shared<ui::TableUse>(ctx->table<db::PAVAD>(), 0);
        t.clear();
        fm::GLOBALREQUEST(*ctx) = 0;
        auto* w = new fm::BrowseWindow(*ctx, mat_aut_t_decl(*ctx), nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        for (std::shared_ptr<void> k : {std::shared_ptr<void>(ctx), std::shared_ptr<void>(use), std::shared_ptr<void>(vehicles),
                                        std::shared_ptr<void>(lists)})
            w->keep(k);
        ui::openWindow(l, w);
    });
    // The norm type, on the frame's own context.
    p.add(QStringLiteral("KNT_F_M"), [](const ui::Launch& l) { KNT_F_M(*l.ctx, ui::parentOf(l)); });
}

}  // namespace fleet
