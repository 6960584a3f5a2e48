// The lists of employees on vacation: their parameter window ATA52_F
// "Laikotarpis" (the type, unit, department, collective and period) and
// the two lists it starts.
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/vacations/report_fields.h"
#include "hr/vacations/report_windows.h"
#include "hr/vacations/vacation_lists.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/absence.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace hr::vac {

// Edits a local copy of the list parameters and stores it only when every check has passed. The
// caller gets the result through the response and the values through ListParams::current().
int ATA52_F(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    ui::TableUses uses{ui::TableUses::Use(ctx.table<db::ATOIST>(), 1), ui::TableUses::Use(ctx.table<db::PAVAD>(), 0)};
    lists::ListParams::resetForWindow();
    // Copied after the reset, so the window starts from the fresh values. The date fields write
    // straight into this copy, which therefore has to live until the window has closed.
    lists::ListParams p = lists::ListParams::current();
    rpt::ParameterRows parameters(ctx, QStringLiteral("Laikotarpis"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return call.response;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATA52_F"));
    // Every type by its whole code, after "all types".
    auto* type = new QComboBox(&w);
    type->setObjectName(QStringLiteral("AT_TIP"));
    // Added first, so the combo box starts on it; a type's ID travels as item data and the choice
    // does not depend on the item's place.
    type->addItem(QStringLiteral("Visų rūšių atostogos"), lists::kAllTypes);
    {
        auto& t = ctx.table<db::ATOIST>();
        t.clear();
        t.set(db::ATOIST::ID_KEY);
        while (t.next()) type->addItem(app::rclip(t.rec.PAV.str()), int(t.rec.ID));
        // Reading to the end leaves an error in the context that is no failure here.
        ctx.error().clear();
    }
    auto code = [&](int list, const char* name, int digits) {
        auto* e = new fm::CodeEntry(ctx, refs::entryLookup(ctx, list), QString::fromLatin1(name), digits, 0, &w);
        // The entry's own check is turned off; the unit and the collective get theirs from the
        // handler below, and all three codes are tested again on completion.
        e->checked = false;
        return e;
    };
    fm::CodeEntry* unit = code(2, "A05_ST", 4);
    fm::CodeEntry* department = code(170, "A05_DEP", 5);
    department->pickUnknown = true;
    fm::CodeEntry* collective = code(9, "A05_KKL", 4);
    // The unit and the collective are checked as they are accepted.
    for (auto [entry, list] : {std::pair{unit, 2}, std::pair{collective, 9}})
        entry->changed = [&ctx, e = entry, l = list](bool) {
            // The handler runs long after the loop has ended, so it works on its own copies of the
            // entry and the list number.
            if (!refs::A05_F_E1(ctx, l, e->value())) e->edit->setFocus();
        };
    QLineEdit* from = w.placeDate(QStringLiteral("A52_ATO1"), &p.from, QStringLiteral("@d10.b"));
    // An end not later than today before the start is refused.
    fm::Field end = fm::dateValue(QString(), &p.to, QStringLiteral("@d10.b")).named(QStringLiteral("A52_ATO2"));
    // With today as day 100, a period from 90 to 80 is refused with the message, while 90 to 95
    // passes, as does a single day such as 90 to 90. An end after today passes without a look at
    // the start.
    end.check = [&](st::Table&) {
        if (p.to > app::today() || p.from <= p.to) return true;
        dlg::MSGF(ctx, 4009);
        return false;
    };
    QWidget* to = w.place(end, &w);
    rows->addRow(QStringLiteral("Atostogos:"), type);
    rows->addRow(QStringLiteral("Struktūrinis padalinys:"), unit);
    rows->addRow(QStringLiteral("Departamentas:"), department);
    rows->addRow(QStringLiteral("Kolektyvas:"), collective);
    rows->addRow(QStringLiteral("Nuo"), sideBySide(&w, {from, new QLabel(QStringLiteral("iki "), &w), to}));
    // The typed text is read again, so a code counts even if its field has not yet taken it as a
    // value; blank or non-numeric text becomes 0. The first refusal puts the cursor in its field
    // and returns before anything is stored.
    parameters.decl.complete = [&](st::Table&) {
        // Every field once more, in tab order; a check that refuses stops.
        unit->setValue(unit->edit->text().trimmed().toInt());
        if (!refs::A05_F_E1(ctx, 2, unit->value())) return unit->edit->setFocus(), false;
        department->setValue(department->edit->text().trimmed().toInt());
        // The department has no check of its own while typing; an unknown code is stopped here.
        if (!department->known()) return department->edit->setFocus(), false;
        collective->setValue(collective->edit->text().trimmed().toInt());
        if (!refs::A05_F_E1(ctx, 9, collective->value())) return collective->edit->setFocus(), false;
        p.type = type->currentData().toInt();
        p.unit = unit->value();
        p.department = department->value();
        p.collective = collective->value();
        p.store();
        return true;
    };
    call.response = w.run();
    return call.response;
}

// The parameters are read again after the window completes, since the window worked on its own
// copy. Any other response starts no list.
void startVacationList(st::Context& ctx, bool detailed, QWidget* parent) {
    if (ATA52_F(ctx, parent) != fm::RS_COMPLETED) return;
    const lists::ListParams p = lists::ListParams::current();
    rpt::WindowHost host(parent);
    if (detailed) lists::ATA52_R2(ctx, host, rpt::sessionFromProgram(), p);
    else lists::ATA52_R(ctx, host, rpt::sessionFromProgram(), p);
}

}  // namespace hr::vac
