// The list of one employee's vacations ATOST_T: the vacations of the
// employee in the context's card buffer by start date, each handed to the
// vacation entry to insert, change or delete.
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "forms/form_core.h"
#include "hr/calendar/atost.h"
#include "hr/employees/employees.h"
#include "hr/vacations/windows.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QPushButton>

namespace hr::vac {

// Shows the vacations of the employee in the card buffer and hands the row being edited to
// ATOST_F_S. The employee number is copied from the card, and the vacation buffer is cleared and
// primed with it before the browse window is built. The request found on entry decides the
// response, which is both left in the context and returned.
int ATOST_T(st::Context& ctx, QWidget* parent) {
    const db::ZM01D_Rec& card = ctx.table<db::ZM01D>().rec;
    // A copy, because card refers to the shared buffer itself and not to a snapshot of it.
    const int tn = card.TN;
    const QString name = card.PVT.str();
    // The array lives until the function returns, so the tables stay in use for as long as the
    // list is open.
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::ATOIST>(), 1), ui::TableUse(ctx.table<db::ATOST>(), 1),
                           ui::TableUse(ctx.table<db::PAVAD>(), 0), ui::TableUse(ctx.table<db::SVENTINES>(), 1)};
    (void)uses;
    using R = db::ATOST_Rec;
    fm::BrowseDecl d;
    d.view.table = &db::ATOST::decl();
    d.view.tableName = QStringLiteral("ATOST");
    d.view.lines = 14;
    auto date = [](int32_t v) -> QString { return fm::dateText(v, QStringLiteral("@d10.")); };
    // Zero is shown as an empty cell, so a vacation without a day count does not read as "0".
    auto num = [](int v) -> QString { return v == 0 ? QString() : QString::number(v); };
    // The calendar length counts both ends: a vacation from day 100 to day 113 gives 113 - 100 + 1
    // = 14. It stays blank when either date is 0.
    d.view.columns = {
        fm::col<R>(QStringLiteral("Pradžia"), 80, true, [date](const R& r) -> QString { return date(r.APR); }),
        fm::col<R>(QStringLiteral("Pabaiga"), 80, true, [date](const R& r) -> QString { return date(r.APB); }),
        // The ordered length: the interruption date is not used here.
        fm::col<R>(QStringLiteral("kal.d."), 45, true,
                   [num](const R& r) -> QString { return r.APR && r.APB ? num(r.APB - r.APR + 1) : QString(); }),
        fm::col<R>(QStringLiteral("d.d."), 45, true, [num](const R& r) -> QString { return num(r.PAG); }),
        fm::col<R>(QString(), 22, false, [](const R& r) -> QString { return positionText(r.ET_NR, false); }),
        fm::col<R>(QStringLiteral("Tipas"), 140, false, [&ctx](const R& r) -> QString { return TIPAS(ctx, r.TIPAS).left(18); }),
        fm::col<R>(QStringLiteral("Nuo"), 80, true, [date](const R& r) -> QString { return date(r.LT0); }),
        fm::col<R>(QStringLiteral("Iki"), 80, true, [date](const R& r) -> QString { return date(r.LT); }),
        fm::col(&R::AN, QStringLiteral("Įsakymo Nr."), 90),
        fm::col<R>(QStringLiteral("Įsakymo data"), 90, true, [date](const R& r) -> QString { return date(r.AD); }),
    };
    // The numbers are column positions counted from 0, so adding or moving a column means changing
    // them too. The order's number and date, columns 8 and 9, stand outside the groups.
    d.view.groups = {{QStringLiteral("Atostogos"), 0, 1},
                     {QStringLiteral("Trukmė"), 2, 3},
                     {QString(), 4, 5},
                     {QStringLiteral("Už laikotarpį"), 6, 7}};
    fm::SortDecl s;
    s.tab = name;
    s.key = db::ATOST::TN_KEY;
    s.range = 1;
    d.view.sorts = {s};
    d.view.update = [parent](st::Context& c) { ATOST_F_S(c, parent); };
    d.title = QStringLiteral("Atostogos");
    fm::editingButtons(d);
    // Cleared first so that nothing of the record last held in the buffer is mixed with the
    // employee number set next.
    auto& a = ctx.table<db::ATOST>();
    a.clear();
    a.rec.TN = int16_t(tn);
    // Read before the window runs, because the response must follow the request this list was
    // opened with, whatever the edits inside it do to the context.
    const int request = fm::GLOBALREQUEST(ctx);
    fm::BrowseWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("ATOST_T"));
    w.selectButton()->hide();
    w.run();
    // Opened to select, the list answers "cancelled" when it closes.
    const int response = request == fm::R_SELECT ? fm::RS_CANCELLED : fm::RS_COMPLETED;
    fm::GLOBALRESPONSE(ctx) = response;
    return response;
}

}  // namespace hr::vac
