// The planned vacations of one employee ATOST_GRAFIKAI: the schedule rows of
// the employee in the context's card buffer by first day, each handed to
// the schedule form, and a row handed to the vacation entry as a prefilled
// vacation ("Įsakymo sukūrimas").
#include "forms/browse.h"
#include "forms/form_core.h"
#include "hr/calendar/atost.h"
#include "hr/employees/employees.h"
#include "hr/vacations/windows.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QPushButton>

namespace hr::vac {

namespace {

using R = db::ATGRAF_Rec;

R& row(st::Table& t) { return fm::recordOf<R>(t); }

}  // namespace

void createVacationFromSchedule(st::Context& ctx, const db::ATGRAF_Rec& plan, int32_t today, QWidget* parent) {
    VacationCallArgs& args = vacationCallArgs(ctx);
    args.hasPrefill = true;
    args.prefill.tn = plan.TN;
    args.prefill.start = plan.ATPRAD;
    args.prefill.end = plan.ATPAB;
    args.prefill.position = plan.ET_NR;
    args.prefill.orderDate = today - 3;
    ctx.table<db::ATOST>().clear();
    fm::GLOBALREQUEST(ctx) = fm::R_INSERT;
    ATOST_F_S(ctx, parent);
}

int ATOST_GRAFIKAI(st::Context& ctx, QWidget* parent) {
    const db::ZM01D_Rec& card = ctx.table<db::ZM01D>().rec;
    const int tn = card.TN;
    QString name = card.PVT.str();
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::ATOST>(), 1), ui::TableUse(ctx.table<db::ZM01D>(), 1),
                           ui::TableUse(ctx.table<db::ATGRAF>(), 1)};
    (void)uses;
    fm::BrowseDecl d;
    d.view.table = &db::ATGRAF::decl();
    d.view.tableName = QStringLiteral("atgraf");
    d.view.lines = 12;
    auto date = [](int32_t v) -> QString { return fm::dateText(v, QStringLiteral("@d10.b")); };
    d.view.columns = {
        fm::col<R>(QStringLiteral("Pradžia"), 90, true, [date](const R& r) -> QString { return date(r.ATPRAD); }),
        fm::col<R>(QStringLiteral("Pabaiga"), 90, true, [date](const R& r) -> QString { return date(r.ATPAB); }),
        fm::col<R>(QStringLiteral("Etato Nr."), 60, true,
                   [](const R& r) -> QString { return QString::number(int(r.ET_NR) + 1); }),
    };
    d.view.groups = {{QStringLiteral("Atostogų grafikai"), 0, 1}};
    fm::SortDecl s;
    s.tab = QStringLiteral("Pagal atostogų pradžią");
    s.key = db::ATGRAF::TN_KEY;
    s.range = 1;
    // A first day typed in any notation the forms take (a character typed
    // on the list starts it) positions the list on the first row starting
    // on or after it.
    s.locator = fm::LocatorKind::Date;
    s.locatorField = fm::fieldIndex(db::ATGRAF::decl(), &R::ATPRAD);
    s.locatorEntry = true;
    s.typingToEntry = true;
    s.entryTip = QStringLiteral("Atostogų pradžia");
    d.view.sorts = {s};
    d.view.update = [parent](st::Context& c) { ATOST_GRAF_F(c, parent); };
    d.title = name;
    d.closeText = QStringLiteral("&Uždaryti");
    fm::editingButtons(d);
    fm::recordTips(d);
    d.buttons = {{QStringLiteral("Įsakymo sukūrimas"), QStringLiteral("Atostogų įsakymo sukūrimas"),
                  [parent](fm::BrowseWindow& w) {
                      st::Context& c = w.view().context();
                      if (!w.view().sync()) return;
                      const R plan = row(w.view().table());
                      createVacationFromSchedule(c, plan, st::dayNumber(QDate::currentDate()), parent ? parent : &w);
                      // The list shows the schedule, which the vacation left as it was.
                  },
                  true}};
    auto& g = ctx.table<db::ATGRAF>();
    g.clear();
    g.rec.TN = int16_t(tn);
    const int request = fm::GLOBALREQUEST(ctx);
    fm::BrowseWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("ATOST_GRAFIKAI"));
    w.selectButton()->hide();
    w.run();
    const int response = request == fm::R_SELECT ? fm::RS_CANCELLED : fm::RS_COMPLETED;
    fm::GLOBALRESPONSE(ctx) = response;
    return response;
}

}  // namespace hr::vac
