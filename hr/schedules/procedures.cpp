#include "hr/schedules/procedures.h"

#include "forms/browse.h"
#include "hr/schedules/windows.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

#include <QRegularExpression>

namespace hr {

void registerScheduleProcedures(ui::Procedures& p) {
    // Each on a context of its own: the list stays in the frame, the values
    // window runs at once.
    p.add(QStringLiteral("SVENTINES_T"), [](const ui::Launch& l) {
        auto ctx = ui::windowContext(l);
        if (fm::BrowseWindow* w = SVENTINES_T(ctx, nullptr)) ui::openWindow(l, w);
    });
    p.add(QStringLiteral("BENDR_ZIN"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        BENDR_ZIN(ctx, ui::parentOf(l));
    });
    // The schedule lists start these on their own context, with the year
    // and month they show as the argument ("2015 3"): the schedule form on
    // the list's request and DTGRAF buffer, and the printout after its
    // options.
    p.add(QStringLiteral("DARB_GRAF"), [](const ui::Launch& l) {
        const ListMonth m = listMonth(l.argument);
        DARB_GRAF(*l.ctx, m.year, m.month, ui::parentOf(l));
    });
    p.add(QStringLiteral("GRAF_SPV"), [](const ui::Launch& l) {
        const ListMonth m = listMonth(l.argument);
        GRAF_SPV(*l.ctx, m.year, m.month, ui::parentOf(l));
    });
}

ListMonth listMonth(const QString& argument) {
    const QStringList parts = argument.split(QRegularExpression(QStringLiteral("[^0-9]+")), Qt::SkipEmptyParts);
    ListMonth m;
    if (parts.size() >= 2) {
        m.year = parts[0].toInt();
        m.month = parts[1].toInt();
    }
    return m;
}

}  // namespace hr
