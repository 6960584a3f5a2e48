// An employee's incentives and penalties: the list of his orders
// (PASKNB_T), the rights test of the records (PASKNB_F_S) and the form of
// one order (PASKNB_F).
#include "dialogs/messages.h"
#include "hr/staff/record_forms.h"
#include "hr/staff/windows.h"
#include "tables/staff.h"

namespace hr::staff {

// The list itself changes nothing: the update callback hands the work to PASKNB_F_S, so the rights
// test comes before the form. The two text columns are computed and cut to 40 characters, so a
// longer text shows in full only in the form.
int PASKNB_T(st::Context& ctx, QWidget* parent) {
    using R = db::PASKNUOB_Rec;
    fm::BrowseDecl d;
    d.title = QStringLiteral("Paskatinimai ir nuobaudos");
    d.view.table = &db::PASKNUOB::decl();
    d.view.tableName = QStringLiteral("PASKNUOB");
    d.view.lines = 10;
    d.view.columns = {
        fm::col(&R::ID, QStringLiteral("Data"), 85, QStringLiteral("@d10.b")),
        fm::col<R>(QStringLiteral("Pavadinimas"), 260, false, [](const R& r) { return r.PAV.str().left(40); }),
        fm::col<R>(QStringLiteral("Priežastis"), 260, false, [](const R& r) { return r.PRIEZ.str().left(40); }),
    };
    d.view.update = [parent](st::Context& c) { PASKNB_F_S(c, parent); };
    // The highlighted order read again and printed; an empty list prints
    // nothing.
    d.buttons = {{QStringLiteral("Spausdinti [F10]"), QStringLiteral("Pažymėto įsakymo spausdinimas"),
                  [](fm::BrowseWindow& w) {
                      // Emptiness is tested first, so sync() is asked only when there is a row to
                      // read; if it fails, the print is skipped too.
                      if (w.view().empty() || !w.view().sync()) return;
                      fm::callWith(w.view().context(), fm::R_NONE, [&w] { PNB_R(w.view().context(), &w); });
                      // Runs after the print returns, whatever the print did.
                      w.refresh();
                  },
                  true}};
    // An order date typed above the list (a character typed on the list
    // starts it) moves to the employee's first order dated on or after it.
    fm::SortDecl byDate;
    byDate.locator = fm::LocatorKind::Date;
    // The locator searches ID, the field the first column shows, so a typed date is compared with
    // the dates the user sees.
    byDate.locatorField = fm::fieldIndex(db::PASKNUOB::decl(), &R::ID);
    byDate.locatorEntry = true;
    byDate.typingToEntry = true;
    byDate.entryTip = QStringLiteral("Paskyrimo - perkėlimo data");
    return employeeList<db::PASKNUOB>(ctx, d, "PASKNB_T", parent, byDate);
}

void PASKNB_F_S(st::Context& ctx, QWidget* parent) {
    bool readOnly = false;
    // One call gives two answers: true ends here without a form, while false goes on with readOnly
    // possibly set by the call.
    if (refusedRecord(ctx, &readOnly)) return;
    PASKNB_F(ctx, parent, readOnly);
}

void PASKNB_F(st::Context& ctx, QWidget* parent, bool readOnly) {
    using R = db::PASKNUOB_Rec;
    // Declared before the window, so it is destroyed after it: the table stays in use until the
    // form is gone.
    ui::TableUse use(ctx.table<db::PASKNUOB>());
    const int request = fm::GLOBALREQUEST(ctx);
    fm::FormDecl d = recordDecl(db::PASKNUOB::decl(), "PASKNUOB", request);
    d.title = QString();
    d.viewTitle = QStringLiteral("View Record");
    // When viewing, the title stays empty and viewTitle alone carries the text.
    if (request != fm::R_VIEW) d.title = recordTitle(request);
    // A new order proposes a penalty.
    d.prime = [](st::Table& t) { fm::recordOf<R>(t).PN = "1"; };
    // Without a parent the form hangs on the window that emp::windowParent() gives.
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("PASKNB_F"));
    // Must succeed before the controls are built; on failure nothing is shown.
    if (!w.prepare()) return;
    w.build({
        fm::tab(tabText()),
        fm::radio(&R::PN, QString(),
                  {{QStringLiteral("Paskatinimas"), QStringLiteral("0")}, {QStringLiteral("Nuobauda"), QStringLiteral("1")}})
            .tipped(QStringLiteral("0 - paskatinimas, 1 - nuobauda")),
        fm::date(&R::ID, QStringLiteral("Įsakymo data:"))
            .tipped(QStringLiteral("Paskyrimo - perkėlimo data"))
            .calendar(QStringLiteral("Pasirinkite datą"))
            .check([&ctx](R& r) {
                // A date of 0 means none was entered: the message is shown and the check fails.
                if (r.ID != 0) return true;
                dlg::MSGF(ctx, 1009, 1, 0);
                return false;
            }),
        fm::text(&R::IN_, QStringLiteral("Įsakymo Nr.:")).chars(10).tipped(QStringLiteral("Įsakymo numeris")),
        fm::text(&R::PAV, QStringLiteral("Tekstas:")).chars(60).tipped(QStringLiteral("Įsakymo turinys")).check([&ctx](R& r) {
            // Trimmed first, so a text of blanks alone is refused like an empty one.
            if (!r.PAV.str().trimmed().isEmpty()) return true;
            dlg::MSGF(ctx, 1001, 1, 0);
            return false;
        }),
        fm::text(&R::PRIEZ, QStringLiteral("Pagrindas:")).chars(60).tipped(QStringLiteral("Pagrindas kuriuo rašomas įsakymas")),
        fm::radio(&R::ET_NR, QStringLiteral("Etatas.:"),
                  {{QStringLiteral("1"), 0}, {QStringLiteral("2"), 1}, {QStringLiteral("3"), 2}, {QStringLiteral("4"), 3}})
            .tipped(QStringLiteral("Etato numeris, kuriam rašomas įsakymas.")),
    });
    // The only place where readOnly takes effect in this form, so it has to come before run().
    dressButtons(w, readOnly);
    w.run();
}

}  // namespace hr::staff
