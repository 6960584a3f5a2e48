#include "hr/staff/procedures.h"

#include "forms/browse.h"
#include "hr/staff/windows.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace hr::staff {

void registerProcedures(ui::Procedures& p) {
    // The employee list's items and the card's lists, on the caller's
    // context with the employee in its ZM01D buffer and its request.
    p.add(QStringLiteral("KVALIF_T"), [](const ui::Launch& l) { KVALIF_T(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("ATEST_T"), [](const ui::Launch& l) { ATEST_T(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("KVALIF_F_S"), [](const ui::Launch& l) { KVALIF_F_S(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("ATEST_F_S"), [](const ui::Launch& l) { ATEST_F_S(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("PASKNB_T"), [](const ui::Launch& l) { PASKNB_T(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("PASKNB_F_S"), [](const ui::Launch& l) { PASKNB_F_S(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("INVENTOR_F"), [](const ui::Launch& l) { INVENTOR_F(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("ZMHIG_F"), [](const ui::Launch& l) { ZMHIG_F(*l.ctx, ui::parentOf(l)); });
    // The employee list's group qualification orders, a window of its own
    // on a context of its own.
    p.add(QStringLiteral("KVALIFIKACIJOS_T"), [](const ui::Launch& l) {
        if (fm::BrowseWindow* w = KVALIFIKACIJOS_T(ui::windowContext(l), nullptr)) ui::openInFrame(l, w);
    });
    // The trainings list's protocol, on the list's context with its
    // training in the DSSMOK buffer, and the card's participants print.
    p.add(QStringLiteral("DSSMOK_R"), [](const ui::Launch& l) { DSSMOK_R(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("DSSASM_R"), [](const ui::Launch& l) { DSSASM_R(*l.ctx, ui::parentOf(l)); });
    // The list's and the card's inventory prints, on the caller's context
    // with the employee in its ZM01D buffer (and the card's row).
    p.add(QStringLiteral("INVENTOR_R"), [](const ui::Launch& l) { INVENTOR_R(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("INVENTOR_R_AKTAS"), [](const ui::Launch& l) { INVENTOR_R_AKTAS(*l.ctx, ui::parentOf(l)); });
    p.add(QStringLiteral("PNB_R"), [](const ui::Launch& l) { PNB_R(*l.ctx, ui::parentOf(l)); });
    // The frame's reports, each on a context of its own.
    p.add(QStringLiteral("KVAL_R"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        KVAL_R(ctx, ui::parentOf(l));
    });
    p.add(QStringLiteral("PASKNUOB_R"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        PASKNUOB_R(ctx, ui::parentOf(l));
    });
    p.add(QStringLiteral("ZMHIG_R"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        ZMHIG_R(ctx, ui::parentOf(l));
    });
    p.add(QStringLiteral("INVENTOR_R2_F"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        INVENTOR_R2_F(ctx, ui::parentOf(l));
    });
    p.add(QStringLiteral("DSS_MOKYMAI_R"), [](const ui::Launch& l) {
        st::Context ctx(l.ctx->store());
        DSS_MOKYMAI_R(ctx, ui::parentOf(l));
    });
    p.add(QStringLiteral("DSS_MOK"), [](const ui::Launch& l) {
        if (fm::BrowseWindow* w = DSS_MOK(ui::windowContext(l), nullptr)) ui::openInFrame(l, w);
    });
}

}  // namespace hr::staff
