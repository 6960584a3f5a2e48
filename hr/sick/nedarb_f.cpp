// The sickness-rate report's period window "Sergamumo skaičiavimas" and the
// run the menu starts.
#include "dialogs/messages.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/sick/nedarb_r.h"
#include "hr/sick/windows.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace hr::sick {

// Writes *from and *to only when the window is completed; on another response the caller's values
// stay as they were. Until then the days live in firstDay and lastDay, which the two date fields
// fill and the check reads.
int NEDARB_F(st::Context& ctx, int32_t* from, int32_t* to, QWidget* parent) {
    fm::Call call(ctx);
    rpt::ParameterRows parameters(ctx, QStringLiteral("Sergamumo skaičiavimas"), parent);
    fm::FormWindow& w = parameters.window;
    // Without rows there is nothing to place the fields in, so the response the call started with
    // goes back.
    if (!parameters.rows) return call.response;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("NEDARB_F"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    // Both dates empty at every opening.
    int32_t firstDay = 0, lastDay = 0;
    QLineEdit* first = w.placeDate(QStringLiteral("DATA1"), &firstDay, QStringLiteral("@d10.b"));
    QLineEdit* last = w.placeDate(QStringLiteral("DATA2"), &lastDay, QStringLiteral("@d10.b"));
    auto* period = new QWidget(&w);
    auto* h = new QHBoxLayout(period);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(first);
    h->addWidget(new QLabel(QStringLiteral("-"), period));
    h->addWidget(last);
    h->addStretch();
    rows->addRow(QStringLiteral("Laikotarpis:"), period);
    // A period is required: without its start every month from 1801 would
    // be walked.
    parameters.decl.complete = [&](st::Table&) {
        // The start is checked before the end, and the first one found empty (0) gets the message
        // and the focus.
        for (auto [e, day] : {std::pair{first, firstDay}, std::pair{last, lastDay}}) {
            if (day == 0) {
                dlg::MSGF(ctx, 1009, 1, 0);
                e->setFocus();
                return false;
            }
        }
        // Equal dates pass, so a period of one day is allowed. A reversed one is stopped here
        // because SURINKIMAS returns an empty result for it.
        if (lastDay < firstDay) {
            dlg::MSGF(ctx, 4009, 1, 0);
            last->setFocus();
            return false;
        }
        return true;
    };
    call.response = w.run();
    if (call.response == fm::RS_COMPLETED) {
        *from = firstDay;
        *to = lastDay;
    }
    return call.response;
}

// The window and the report share one context made for this run, and the report starts only with a
// period that passed the checks in NEDARB_F.
void NEDARB_R_S(st::Store& store, QWidget* parent) {
    st::Context ctx(store);
    int32_t from = 0, to = 0;
    if (NEDARB_F(ctx, &from, &to, parent) != fm::RS_COMPLETED) return;
    rpt::WindowHost host(parent);
    NEDARB_R(ctx, host, rpt::sessionFromProgram(), from, to);
}

}  // namespace hr::sick
