// An employee's qualification upgrades (KVALIF_T, KVALIF_F_S, KVALIF_F) and
// attestations (ATEST_T, ATEST_F_S, ATEST_F): each a list of the employee's
// rows, the rights test of the records and the record form.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/register/education.h"
#include "hr/staff/qualification.h"
#include "hr/staff/record_forms.h"
#include "hr/staff/upgrade_fields.h"
#include "hr/staff/windows.h"
#include "lists/lists.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QPushButton>

namespace hr::staff {

// Caption of the record forms' tab: the surname held in the program's state. A surname of blanks
// only counts as missing and gives the general caption.
QString tabText() {
    const QString name = app::state().PAVARDE.trimmed();
    return name.isEmpty() ? QStringLiteral("Pagal tab. Nr.") : name;
}

// Any request other than R_INSERT gets the editing title, also when the form ends up read-only.
QString recordTitle(int request) {
    return request == fm::R_INSERT ? QStringLiteral("Naujo įrašo įvedimas") : QStringLiteral("Įrašo redagavimas");
}

// The settings both record forms share. The declaration keeps only the address of `table`, so the
// table's declaration must outlive the form. The title is fixed here, so `request` must already be
// the one the form is opened for.
fm::FormDecl recordDecl(const st::TableDecl& table, const char* name, int request) {
    fm::FormDecl d;
    d.table = &table;
    d.tableName = QString::fromLatin1(name);
    d.deleteBeforeOpen = true;
    d.title = recordTitle(request);
    return d;
}

// Both forms call this after build() and before run(), so the fields exist by the time the window
// is made read-only. It only ever switches read-only on; passing false leaves the window's state
// alone.
void dressButtons(fm::FormWindow& w, bool readOnly) {
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    if (readOnly) w.setReadOnly(true);
}

// ---------------------------------------------------------------- qualification upgrades

int KVALIF_T(st::Context& ctx, QWidget* parent) {
    using R = db::KVALIF_Rec;
    // Held for as long as the list is open, since employeeList() below runs inside this scope.
    ui::TableUse orders(ctx.table<db::KVALISB>());
    fm::BrowseDecl d;
    d.title = QStringLiteral("Kvalifikacijos kėlimas");
    d.view.table = &db::KVALIF::decl();
    d.view.tableName = QStringLiteral("KVALIF");
    d.view.lines = 10;
    // The speciality is stored as a code and shown by its name from list 31, looked up through
    // `ctx` for each row. The form of training is cut to its first 10 characters, so a longer text
    // is seen whole only in the record form.
    d.view.columns = {
        fm::col(&R::KKD, QStringLiteral("Pradžia"), 85, QStringLiteral("@d10.b")),
        fm::col(&R::KUR_PB, QStringLiteral("Pabaiga"), 85, QStringLiteral("@d10.b")),
        fm::col<R>(QStringLiteral("Nauja specialybė"), 230, false, [&ctx](const R& r) { return dlg::PAVADIN(ctx, 31, r.SPEC); }),
        fm::col<R>(QStringLiteral("Forma"), 90, false, [](const R& r) { return r.F.str().left(10); }),
        fm::col(&R::LN, QStringLiteral("Pažymėjimo Nr."), 110),
        fm::col(&R::LD, QStringLiteral("Data"), 85, QStringLiteral("@d10.b")),
    };
    d.view.groups = {{QStringLiteral("Kvalifikacijos"), 3, 5}};
    // Editing from the list goes through the rights test and not straight to the form. `parent` is
    // captured by value because the callback runs later, from inside the list.
    d.view.update = [parent](st::Context& c) { KVALIF_F_S(c, parent); };
    return employeeList<db::KVALIF>(ctx, d, "KVALIF_T", parent);
}

// The step between the list and the form. refusedRecord() can either stop the call or let it go on
// with `readOnly` set, and that flag must be passed on or the form would open for editing.
void KVALIF_F_S(st::Context& ctx, QWidget* parent) {
    bool readOnly = false;
    if (refusedRecord(ctx, &readOnly)) return;
    KVALIF_F(ctx, parent, readOnly);
}

void KVALIF_F(st::Context& ctx, QWidget* parent, bool readOnly) {
    using R = db::KVALIF_Rec;
    ui::TableUses uses{ctx.table<db::KVALIF>(),
                       ctx.table<db::KVALISB>(),
                       ctx.table<db::TKAT>(),
                       ctx.table<db::ZM01D>(),
                       {ctx.table<db::PAVAD>(), 0}};
    // The form needs all five tables, so if one of them did not open it ends here, before any
    // window is made.
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    // Read before the window is built, because the title and the group order test below both
    // depend on it.
    const int request = fm::GLOBALREQUEST(ctx);
    // An upgrade a group order's line stands for is changed through the
    // order: here it is only looked at.
    if (request == fm::R_CHANGE && inGroupOrder(ctx, ctx.table<db::KVALIF>().rec)) readOnly = true;
    fm::FormDecl d = recordDecl(db::KVALIF::decl(), "KVALIF", request);
    // Without a parent of its own the form is placed on the employees' window.
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("KVALIF_F"));
    // When prepare() fails there is no record to show, so neither the fields are built nor the
    // window run.
    if (!w.prepare()) return;
    std::vector<fm::Field> fields = {
        fm::tab(tabText()),
        fm::date(&R::KKD, QStringLiteral("Kvalifikacijos pakėlimo data:"))
            .calendar(QStringLiteral("Pasirinkite kvalifikacijos pakėlimo datą"))
            .check([&ctx](R& r) {
                // An empty upgrade date brings up a message but is still accepted, since the check
                // returns true in both cases.
                if (r.KKD == 0) dlg::MSGF(ctx, 1009, 1, 0);
                return true;
            }),
        fm::date(&R::KUR_PR, QStringLiteral("Kvalifikacijos kursų pradžia:"))
            .calendar(QStringLiteral("Pasirinkite pradžios datą")),
        fm::date(&R::KUR_PB, QStringLiteral("Kvalifikacijos kursų pabaiga:"))
            .calendar(QStringLiteral("Pasirinkite pabaigos datą")),
    };
    // The remaining fields come from the shared set and are placed after the dates, so the order
    // in this vector is the order on the form.
    for (fm::Field& f : upgradeFields(ctx, w, false)) fields.push_back(std::move(f));
    w.build(fields);
    dressButtons(w, readOnly);
    w.run();
}

// ---------------------------------------------------------------- attestations

int ATEST_T(st::Context& ctx, QWidget* parent) {
    using R = db::ATEST_Rec;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Atestacijos");
    d.view.table = &db::ATEST::decl();
    d.view.tableName = QStringLiteral("atest");
    d.view.lines = 10;
    d.view.columns = {
        fm::col(&R::AD, QStringLiteral("Atestacijos dat"), 95, QStringLiteral("@d10.b")),
        fm::col(&R::KS, QStringLiteral("Komisijos sprendimas"), 300),
    };
    // As with the upgrades, the list reaches the form only through the rights test.
    d.view.update = [parent](st::Context& c) { ATEST_F_S(c, parent); };
    return employeeList<db::ATEST>(ctx, d, "ATEST_T", parent);
}

// Uses the general rights test, unlike the upgrades. It either refuses the request, and the form
// is not opened, or may set `readOnly` for the form to apply.
void ATEST_F_S(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    bool readOnly = false;
    // No flag position: the level alone decides.
    if (reg::refusedByRights(ctx, request, 0, &readOnly)) {
        fm::Call call(ctx);
        return;
    }
    ATEST_F(ctx, parent, readOnly);
}

// Here read-only depends on the caller's flag alone; attestations have no group order test like
// the one in KVALIF_F.
void ATEST_F(st::Context& ctx, QWidget* parent, bool readOnly) {
    using R = db::ATEST_Rec;
    ui::TableUse use(ctx.table<db::ATEST>());
    const int request = fm::GLOBALREQUEST(ctx);
    fm::FormDecl d = recordDecl(db::ATEST::decl(), "ATEST", request);
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("ATEST_F"));
    if (!w.prepare()) return;
    // The fields are bound to members of the record, so they show and change the row that
    // prepare() made ready.
    w.build({
        fm::tab(tabText()),
        fm::date(&R::AD, QStringLiteral("Atestacijos data:")).calendar(QStringLiteral("Pasirinkite datą")),
        fm::text(&R::KS, QStringLiteral("Komisijos sprendimas:")).chars(35),
        positionField(&R::ET_NR),
    });
    dressButtons(w, readOnly);
    w.run();
}

}  // namespace hr::staff
