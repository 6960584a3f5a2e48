// "Bendras žinynas": the company's night-work window, kept in the company
// record as hours.minutes times 100.
#include "dialogs/mem.h"
#include "forms/form.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/night.h"
#include "hr/schedules/windows.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/rights.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace hr {

void BENDR_ZIN(st::Context& ctx, QWidget* parent) {
    // Whatever the request, the window edits the one company record.
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z, 1);
    z.set(-1);
    z.next();
    ctx.error().clear();
    fm::FormDecl d;
    d.table = &db::ZIM14::decl();
    d.tableName = QStringLiteral("ZIM14");
    d.title = QStringLiteral("Bendras žinynas");
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("BENDR_ZIN"));
    if (!w.prepare()) return;
    QWidget* p = w.page(QStringLiteral("Bendras žinynas"));
    // Each end as typed (two places); stored times 100 when accepted.
    auto value = [&](const QString& label, const QString& name, st::Long db::ZIM14_Rec::*field) {
        auto entry = std::make_shared<QLineEdit*>(nullptr);
        QLineEdit* e = w.addValue(
            p, label, [&z, field] { return nightValue((z.rec.*field).value()).toString(2); },
            [&z, field](const QString& s) {
                auto v = st::Decimal::parse(s.trimmed().isEmpty() ? QStringLiteral("0") : s);
                if (!v || *v > st::Decimal(999) || *v < st::Decimal(-999)) return false;
                z.rec.*field = nightStored(*v);
                return true;
            },
            // An invalid time is shown by VAL_GERA, becomes 0 and keeps the focus.
            [&z, field, entry] {
                if (VAL_GERA(nightValue((z.rec.*field).value()), 0) == 0) return true;
                z.rec.*field = 0;
                (*entry)->setText(nightValue(0).toString(2));
                return false;
            },
            fm::FieldOpts{5, false, QString()});
        *entry = e;
        e->setObjectName(name);
        return e;
    };
    value(QStringLiteral("Darbas naktį: nuo"), QStringLiteral("NAK_PRL"), &db::ZIM14_Rec::NAK_PRL);
    value(QStringLiteral("iki"), QStringLiteral("NAK_PBL"), &db::ZIM14_Rec::NAK_PBL);
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    // A user who may only look sees the values.
    if (app::mem().MPOZ == usr::L_VIEW && !app::mem().MVAR.trimmed().isEmpty()) w.setReadOnly(true);
    w.run();
}

}  // namespace hr
