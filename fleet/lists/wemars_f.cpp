// The route form WEMARS_F "Maršrutas": the route's code and text.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "fleet/lists/wemars.h"
#include "forms/form.h"
#include "tables/fleet.h"
#include "ui/checkopen.h"
#include "users/rights.h"

namespace fleet {

// The rights check comes first, then the table use, the form's declaration and prepare(); the
// controls are built last, because a delete runs without them.
void WEMARS_F(st::Context& ctx, QWidget* parent) {
    // The user's fleet level: 0 neither inserts nor deletes, 1 does not
    // delete.
    if (usr::VTEKAS(ctx, fm::GLOBALREQUEST(ctx))) {
        // The request is cleared and the response set to cancelled, so the caller finds a definite
        // answer although no form was shown.
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
        return;
    }
    using R = db::WEMARS_Rec;
    auto& t = ctx.table<db::WEMARS>();
    ui::TableUse use(t, 1);
    fm::FormDecl d;
    d.table = &db::WEMARS::decl();
    d.tableName = QStringLiteral("WEMARS");
    d.autoKey = db::WEMARS::KOD_UNI_KEY;
    d.deleteBeforeOpen = true;
    d.keyNames = {{db::WEMARS::KOD_KEY, QStringLiteral("WEM:KOD_KEY")},
                  {db::WEMARS::KOD_UNI_KEY, QStringLiteral("WEM:KOD_UNI_KEY")},
                  {db::WEMARS::PAV_KEY, QStringLiteral("WEM:PAV_KEY")}};
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    // The checks below return this result directly: it is false, which refuses the entry, and the
    // text, cut to 50 characters, stays in MESSAGE.
    auto message = [&ctx](int nr) {
        app::mem().MESSAGE = dlg::MSGF(ctx, nr, 1, 0).left(50);
        return false;
    };
    w.build({
        fm::tab(QStringLiteral("Maršrutas")),
        fm::number(&R::KOD, QStringLiteral("Kodas:"), QStringLiteral("@n_4b"))
            .chars(4)
            .tipped(QStringLiteral("Maršruto kodas"))
            .check([message](R& r) { return r.KOD != 0 || message(1005); }),
        fm::text(&R::PAV, QStringLiteral("Maršrutas:"))
            .chars(70)
            .tipped(QStringLiteral("Maršruto pavadinimas"))
            .check([&ctx, message](R& r) {
                // Blank is tested first, so an empty name gets its own message. TIKRIN_SIMBOLIUS
                // gives true for a name to refuse, hence the negation.
                if (r.PAV.isBlank()) return message(1001);
                return !dlg::TIKRIN_SIMBOLIUS(ctx, r.PAV.str(), 0);
            }),
    });
    w.run();
}

}  // namespace fleet
