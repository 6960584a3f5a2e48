// "Bendras žinynas": the company's night-work window, kept in the company
// record as hours.minutes times 100.
#include "dialogs/mem.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/night.h"
#include "hr/schedules/windows.h"
#include "report/param_window.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/rights.h"

#include <QPushButton>

namespace hr {

void BENDR_ZIN(st::Context& ctx, QWidget* parent) {
    // Whatever the request, the window edits the one company record.
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z, 1);
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Bendras žinynas"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("BENDR_ZIN"));
    if (!w.prepare()) return;
    // Each end typed as H.MM with two places, stored times 100.  An invalid
    // time is shown by VAL_GERA, becomes 0 and keeps the focus.
    using R = db::ZIM14_Rec;
    auto end = [&w](st::Long R::*field, const QString& label) {
        return fm::number(field, label, QStringLiteral("@n5.2")).scaled(2).chars(5).check([&w, field](R& r) {
            if (VAL_GERA(nightValue(r.*field), 0) == 0) return true;
            r.*field = 0;
            w.load(w.control(field));
            return false;
        });
    };
    w.build({
        fm::tab(QStringLiteral("Bendras žinynas")),
        end(&R::NAK_PRL, QStringLiteral("Darbas naktį: nuo")),
        end(&R::NAK_PBL, QStringLiteral("iki")),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    // A user who may only look sees the values.
    if (usr::viewOnlyByLevel(fm::R_CHANGE)) w.setReadOnly(true);
    w.run();
}

}  // namespace hr
