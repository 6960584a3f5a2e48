// The register's parameter window ATOST_ZIN_F "Atostogų žiniaraštis" and
// the run it starts.
#include "dialogs/helpers.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/employees/employees.h"
#include "hr/vacations/report_windows.h"
#include "hr/vacations/vacation_register.h"
#include "lists/lists.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace hr::vac {

namespace {

// Collects the period, unit, employee and vacation type for the vacation register and runs it once
// the window is confirmed. startRegister stores the parameters with all types switched on,
// ATOST_ZIN_F edits its own copy and stores it on completion, and the register then takes the
// current set afresh. The type field finds names and picks codes through the shared ATOIST buffer,
// so both actions change the record held there.
QWidget* pair(QWidget* parent, QWidget* a, QWidget* b) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a);
    h->addWidget(b);
    h->addStretch();
    return w;
}

// The vacation types as a code entry names and picks them: the name of
// ATO1:PAV (35 characters), the types' list as the picker.
fm::Lookup typeLookup(st::Context& ctx) {
    // Both functions keep a reference to the context, which must therefore outlive the code entry
    // using them.
    fm::Lookup l;
    l.name = [&ctx](int code) {
        auto& t = ctx.table<db::ATOIST>();
        t.clear();
        t.rec.ID = code;
        // A code that is not found gives an empty name. The text is cut to 35 characters first and
        // trimmed afterwards, so blanks that pad a short name are dropped.
        const QString n = t.get(db::ATOIST::ID_KEY) ? t.rec.PAV.str().left(35).trimmed() : QString();
        // A failed read is an ordinary answer here, so its error is cleared and not left for later
        // code to find.
        ctx.error().clear();
        return n;
    };
    l.pick = [&ctx](int* code, QWidget* parent) {
        const int r = fm::callWith(ctx, fm::R_SELECT, [&] { lists::ATOIST_T(ctx, parent); });
        // When nothing is picked, *code keeps its value. After a completed pick the chosen type is
        // the record the list left in the ATOIST buffer.
        if (r != fm::RS_COMPLETED) return false;
        *code = ctx.table<db::ATOIST>().rec.ID;
        return true;
    };
    return l;
}

}  // namespace

int ATOST_ZIN_F(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::PAVAD>(), 0), ui::TableUse(ctx.table<db::ZM01A>(), 0),
                           ui::TableUse(ctx.table<db::ATOIST>(), 1)};
    (void)uses;
    RegisterParams p = RegisterParams::current();
    rpt::ParameterRows parameters(ctx, QStringLiteral("Atostogų žiniaraštis"), parent);
    fm::FormWindow& w = parameters.window;
    // Without rows there is no form to fill, so the call ends with the response it already holds.
    if (!parameters.rows) return call.response;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATOST_ZIN_F"));
    QLineEdit* from = w.placeDate(QStringLiteral("MIN_D1"), &p.from, QStringLiteral("@d10.b"));
    QLineEdit* to = w.placeDate(QStringLiteral("MIN_D2"), &p.to, QStringLiteral("@d10.b"));
    auto* unit = new fm::CodeEntry(ctx, refs::entryLookup(ctx, 2), QStringLiteral("P_ST"), 5, p.unit, &w);
    unit->pickUnknown = true;
    unit->checked = false;
    auto* employee = new fm::CodeEntry(ctx, emp::staffLookup(ctx), QStringLiteral("ZM0_TN"), 5, p.tn, &w);
    employee->pickUnknown = true;
    employee->checked = false;
    auto* all = new QCheckBox(QStringLiteral("Visi atostogų tipai"), &w);
    all->setObjectName(QStringLiteral("VISI_TIPAI"));
    all->setChecked(true);
    auto* type = new fm::CodeEntry(ctx, typeLookup(ctx), QStringLiteral("AT_TIP"), 3, p.type, &w);
    type->pickUnknown = true;
    type->checked = false;
    // The type can be entered only while the "all types" box is off. The box was ticked before the
    // signal was connected, so follow() has to be called once by hand to set the first state.
    auto follow = [type, all] { type->setEnabled(!all->isChecked()); };
    QObject::connect(all, &QCheckBox::toggled, &w, follow);
    follow();
    rows->addRow(QStringLiteral("Laikotarpis:"), pair(&w, from, to));
    rows->addRow(QStringLiteral("Padalinys:"), unit);
    rows->addRow(QStringLiteral("Darbuotojas:"), employee);
    rows->addRow(QString(), all);
    rows->addRow(QStringLiteral("Atostogų tipas:"), type);
    // The captured fields and p are locals of this function, which is enough because w.run()
    // returns before they go. The type is stored even when all types are chosen, so a reader of
    // the parameters has to look at allTypes first.
    parameters.decl.complete = [&](st::Table&) {
        p.unit = unit->value();
        p.tn = employee->value();
        p.allTypes = all->isChecked();
        p.type = type->value();
        p.store();
        return true;
    };
    call.response = w.run();
    return call.response;
}

void startRegister(st::Context& ctx, QWidget* parent) {
    // Every run opens on all types.
    RegisterParams p = RegisterParams::current();
    // Stored before the window opens, since the window loads its own copy from the store.
    p.allTypes = true;
    p.store();
    // Any other response ends here without a report.
    if (ATOST_ZIN_F(ctx, parent) != fm::RS_COMPLETED) return;
    rpt::WindowHost host(parent);
    ATOST_ZIN_R(ctx, host, rpt::sessionFromProgram(), RegisterParams::current());
}

}  // namespace hr::vac
