// The certificate form of the employee card (BIULDAT_F) and the change-only
// form of the certificates register (BDA_F): one declaration of the
// certificate's fields, each form taking what is its own.
#include "dialogs/messages.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/register/education.h"
#include "hr/sick/windows.h"
#include "tables/absence.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QPushButton>

namespace hr::sick {

namespace {

using R = db::BIULDAT_Rec;

// Rights position 129 guards certificates: a change only looks, an insert
// or a delete is refused (message 6167) before anything is asked.
bool refused(st::Context& ctx, int request, bool* readOnly) {
    // refusedByRights() also fills readOnly, which the forms apply later. A false result therefore
    // means go on, perhaps only to look.
    if (!reg::refusedByRights(ctx, request, 129, readOnly)) return false;
    // The Call is opened and dropped with nothing done in between, the same way BDA_F leaves on a
    // request it does not take.
    fm::Call call(ctx);
    return true;
}

// A certificate cannot be saved without its registration date.
fm::FieldOf<R> registration(st::Context& ctx) {
    // Both forms use this one field, so the rule for the date is the same in each. The check keeps
    // a reference to the context, which must outlive the form.
    return fm::date(&R::REG_DAT, QStringLiteral("Registracijos data:"))
        .tipped(QStringLiteral("Dokumento pateikimo data."))
        .enabledWhen([](R& r) { return r.NP_ID == 0; })  // a reported certificate keeps its date
        .check([&ctx](R& r) {
            if (r.REG_DAT != 0) return true;
            dlg::MSGF(ctx, 1009, 1, 0);
            return false;
        });
}

std::map<int, QString> keyNames() {
    return {{db::BIULDAT::TN_KEY, QStringLiteral("BDA:TN_KEY")}, {db::BIULDAT::DATA_KEY, QStringLiteral("BDA:DATA_KEY")}};
}

}  // namespace

// Serves insert, change and delete of one certificate, with the request taken from the context.
// The order of steps matters: rights first, then the table, then prepare(), and the fields only
// once prepare() has agreed.
void BIULDAT_F(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    bool readOnly = false;
    // Leaves before the table is taken into use and before a window exists, so a refusal has
    // nothing to undo.
    if (refused(ctx, request, &readOnly)) return;
    ui::TableUse use(ctx.table<db::BIULDAT>(), 1);
    fm::FormDecl d;
    d.table = &db::BIULDAT::decl();
    d.tableName = QStringLiteral("BIULDAT");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.keyNames = keyNames();
    fm::FormWindow w(ctx, d, emp::windowParent());
    w.setObjectName(QStringLiteral("BIULDAT_F"));
    // A false answer ends the form here, with no fields built and run() not reached.
    if (!w.prepare()) return;
    // Insert has a title of its own; whatever other request gets this far shows the title for
    // changing.
    w.setWindowTitle(request == fm::R_INSERT ? QStringLiteral("Naujas įrašas") : QStringLiteral("Redaguojamas įrašas"));
    // The fields are bound to members of the record, so the form works on the table's buffer. The
    // type codes 0 to 3 are the same ones the sick-employees report filters by, and the register's
    // form lists them again: a new type has to be added in each of these places.
    w.build({
        fm::tab(QStringLiteral("Informacija")),
        fm::text(&R::SER, QStringLiteral("Biuletenio serija:")).chars(2),
        fm::number(&R::NR, QStringLiteral("Biuletenio Nr.:"), QStringLiteral("@n_12b")),
        fm::date(&R::PR_DATA, QStringLiteral("Pradžios data:")).calendar(QStringLiteral("Parinkite pradžios datą")),
        fm::date(&R::PAB_DATA, QStringLiteral("Pabaigos data:")).calendar(QStringLiteral("Parinkite pabaigos datą")),
        fm::radio(&R::TIPAS, QStringLiteral("Biuletenio tipas"),
                  {{QStringLiteral("Liga"), 0},
                   {QStringLiteral("Slauga"), 1},
                   {QStringLiteral("Neapmokamas"), 2},
                   {QStringLiteral("Liga (nėštumo ir gimdymo)"), 3}})
            .inBox(),
        fm::number(&R::BIUL_DD, QStringLiteral("Darbo dienų sk.:"), QStringLiteral("@n_4b"))
            .tipped(QStringLiteral("Darbo dienų skaičius per laikotarpį")),
        fm::check(&R::TES_POZ, QStringLiteral("Tęsinys")),
        registration(ctx),
        fm::check(&R::NPOZ, QStringLiteral("Nevertinti sergamumo skaičiavimo ataskaitoje")),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Priimti duomenis ir uždaryti langą"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti veiksmą"));
    // Comes after build(), so the fields it has to lock are already there.
    if (readOnly) w.setReadOnly(true);
    w.run();
}

// Works on the certificate whose row is in the table's buffer when the register calls it. It
// declares neither the confirmation nor the delete setting of BIULDAT_F, because a change is the
// one request that gets past the first test.
void BDA_F(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    // The register only corrects certificates: they are made and deleted in
    // the employee card.
    if (request != fm::R_CHANGE) {
        // Ends the request as a call in which nothing was done, with no message and without
        // looking at the rights.
        fm::Call call(ctx);
        return;
    }
    bool readOnly = false;
    if (refused(ctx, request, &readOnly)) return;
    ui::TableUse use(ctx.table<db::BIULDAT>(), 1);
    fm::FormDecl d;
    d.table = &db::BIULDAT::decl();
    d.tableName = QStringLiteral("BIULDAT");
    d.title = QStringLiteral("Įrašo redagavimas");
    d.keyNames = keyNames();
    fm::FormWindow w(ctx, d, emp::windowParent());
    w.setObjectName(QStringLiteral("BDA_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    w.build({
        fm::tab(QStringLiteral("Informacija")),
        fm::text(&R::SER, QStringLiteral("Serija:")).chars(2),
        fm::number(&R::NR, QStringLiteral("Numeris:"), QStringLiteral("@n14")),
        fm::date(&R::PR_DATA, QStringLiteral("Laikotarpis:")),
        fm::date(&R::PAB_DATA, QStringLiteral("iki:")).check([](R& r) {
            // Compares with the start date now in the record, so the outcome depends on both
            // fields. Equal dates pass as a certificate of one day; an end on 4 March with a start
            // on 5 March gives the message and fails the check.
            if (r.PAB_DATA >= r.PR_DATA) return true;
            ui::MessageRequest m;
            m.caption = QStringLiteral("Klaida");
            m.text = QStringLiteral("Pabaigos data ankstesnė už pradžios datą");
            m.icon = ui::Icon::Exclamation;
            // The message goes through the seam with its text in place, not by number through MSGF
            // as in the registration date's check.
            ui::messageSeam().ask(m);
            return false;
        }),
        fm::radio(&R::TIPAS, QStringLiteral("  Biuletenio tipas "),
                  {{QStringLiteral(" Liga"), 0},
                   {QStringLiteral(" Slauga"), 1},
                   {QStringLiteral(" Neapmokamas"), 2},
                   {QStringLiteral(" Liga (neštumo ir gimdymo)"), 3}})
            .inBox(),
        fm::check(&R::TES_POZ, QStringLiteral(" Tesinys")),
        registration(ctx),
        fm::check(&R::NPOZ, QStringLiteral("Nevertinti sergamumo skaičiavimo ataskaitoje")),
    });
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    // With rights to look only, the register still opens the certificate, but its fields cannot be
    // changed.
    if (readOnly) w.setReadOnly(true);
    w.run();
}

}  // namespace hr::sick
