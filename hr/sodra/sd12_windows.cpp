// The 12-SD windows: the period dialog "Laikotarpis", the list "12-SD" of
// the collected periods, its line form (rows are removed, never added or
// edited) and the export dialog.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/sodra/ffdata.h"
#include "hr/sodra/notice_exports.h"
#include "hr/sodra/notices.h"
#include "hr/sodra/sd12_collect.h"
#include "hr/sodra/signatories.h"
#include "hr/timesheets/report_fields.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "tables/absence.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace hr::sodra {

namespace {

using Q = db::QSD12_Rec;

// Text that is not a number gives 0, which means the whole company.
int16_t staffNumber(const QString& employee) { return int16_t(employee.trimmed().toInt()); }

// The dialogs' top line: the employee the notice is made for, or the
// whole company.  The card buffer is left as it was.
QString scope(st::Context& ctx, const QString& employee) {
    const int16_t tn = staffNumber(employee);
    if (tn == 0) return QStringLiteral("Pranešimas formuojamas iš visos įmonės duomenų");
    auto& z = ctx.table<db::ZM01D>();
    ui::TableUse use(z, 1);
    const QByteArray keep = z.image();
    z.clear();
    z.rec.TN = tn;
    // An employee without a card still gets the line with his number, only the name stays blank.
    const QString name = z.get(db::ZM01D::TN_KEY) ? z.rec.PVT.str() : QString();
    // The lookup overwrote the buffer and may have left a not-found code, so both are put right
    // before returning.
    z.setImage(keep);
    ctx.error().clear();
    return QStringLiteral("Pranešimas formuojamas: [") + employee + QStringLiteral("] ") + name;
}

// A plain notice: there is nothing to choose, so the reply of ask is dropped.
void message(const QString& caption, const QString& text, ui::Icon icon) {
    ui::MessageRequest m;
    m.caption = caption;
    m.text = text;
    m.icon = icon;
    ui::messageSeam().ask(m);
}

// The granted / cancelled choice on MEM.AT_TIPAS.
fm::Field leaveKind() {
    // The buttons do not exist yet: the first callback creates them when the page is built. Each
    // lambda holds its own copy of the shared pair, so the pointers are still there for loading,
    // storing and checking after this function has returned.
    auto radios = std::make_shared<std::pair<QRadioButton*, QRadioButton*>>();
    fm::Field f = fm::control(
        QStringLiteral("Atostogos:"),
        [radios](QWidget* page) {
            auto* box = new QWidget(page);
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            radios->first = new QRadioButton(QStringLiteral("Suteiktos"), box);
            radios->first->setObjectName(QStringLiteral("AT_TIPAS_S"));
            radios->second = new QRadioButton(QStringLiteral("Atšauktos"), box);
            radios->second->setObjectName(QStringLiteral("AT_TIPAS_A"));
            row->addWidget(radios->first);
            row->addWidget(radios->second);
            row->addStretch();
            return box;
        },
        [radios] {
            // A stored value other than S or A leaves both buttons off, and the check below then
            // refuses until one is chosen.
            const QString k = hr::state().AT_TIPAS.trimmed();
            radios->first->setChecked(k == QLatin1String("S"));
            radios->second->setChecked(k == QLatin1String("A"));
        },
        [radios] {
            // With neither button on, the state keeps its old value; refusing that case is left to
            // the check.
            if (radios->first->isChecked()) hr::state().AT_TIPAS = QStringLiteral("S");
            else if (radios->second->isChecked()) hr::state().AT_TIPAS = QStringLiteral("A");
            return true;
        });
    f.named(QStringLiteral("AT_TIPAS"));
    // Without the choice the collection has no dates to read by.
    f.check = [radios](st::Table&) {
        if (radios->first->isChecked() || radios->second->isChecked()) return true;
        fm::showRefusal(radios->first->parentWidget(), QStringLiteral("Pasirinkite: suteiktos ar atšauktos atostogos"));
        return false;
    };
    return f;
}

// A field for a signatory's code, with a picker over the given list: 37 opens the positions, any
// other number the names. It edits the code through the pointer, so the variable must outlive the
// window.
fm::Field signatory(st::Context& ctx, const QString& label, int16_t* code, int list, const char* name) {
    return fm::codeValue(label, shownCode(code), takenCode(code),
                         refs::listLookup(ctx, list, list == 37 ? refs::PAV_T_E37 : refs::PAV_T_E38))
        .named(QString::fromLatin1(name))
        .width(4);
}

// The list's declaration. The employee's number is copied into the export button's handler,
// because the handler runs long after this function has returned.
fm::BrowseDecl listDecl(const QString& employee) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("12-SD");
    d.closeText = QStringLiteral("&Uždaryti");
    fm::editingButtons(d);
    fm::ViewDecl& v = d.view;
    v.table = &db::QSD12::decl();
    v.tableName = QStringLiteral("qsd12");
    v.lines = 15;
    v.columns = {
        fm::col(&Q::PVT, QStringLiteral("Pavardė"), 250),
        fm::col(&Q::TN, QStringLiteral("Tab."), 50, QStringLiteral("@n_5B"), true),
        fm::col(&Q::ASM_KOD, QStringLiteral("Asmens kodas"), 100, QStringLiteral("@n_11B"), true),
        fm::col(&Q::SOC_SER, QStringLiteral("Serija"), 50),
        fm::col(&Q::SOC_NR, QStringLiteral("Nr."), 70, QStringLiteral("@n_8B"), true),
        fm::col(&Q::NUO, QStringLiteral("Nuo"), 85, QStringLiteral("@D10.B")),
        fm::col(&Q::IKI, QStringLiteral("Iki"), 85, QStringLiteral("@D10.B")),
    };
    // The numbers are column indexes from 0: 3 and 4 are the certificate's series and number, 5
    // and 6 the dates. A column inserted before them has to shift these too.
    v.groups = {{QStringLiteral("Soc. draudimo paž."), 3, 4}, {QStringLiteral("Laikotarpis"), 5, 6}};
    const auto& t = db::QSD12::decl();
    fm::SortDecl byName;
    byName.tab = QStringLiteral("Pagal pavardę");
    byName.key = db::QSD12::PVT_KEY;
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(t, &Q::PVT);
    byName.locatorEntry = true;
    byName.thumb = fm::Thumb::KeyStops;
    // Copied once byName is complete, to share its entry box and thumb setting; the tab, key,
    // locator kind and field are then replaced.
    fm::SortDecl byNumber = byName;
    byNumber.tab = QStringLiteral("Pagal tab. Nr.");
    byNumber.key = db::QSD12::TN_KEY;
    byNumber.locator = fm::LocatorKind::Number;
    byNumber.locatorField = fm::fieldIndex(t, &Q::TN);
    v.sorts = {byName, byNumber};
    // Insert, change and delete all arrive at F12SD_F, which tells them apart by the global
    // request.
    v.update = [](st::Context& c) { F12SD_F(c); };
    d.buttons = {{QStringLiteral("Eksportuoti"), QStringLiteral("Eksportuoti pranešimą į failą"),
                  [employee](fm::BrowseWindow& w) {
                      st::Context& c = w.table().context();
                      fm::GLOBALREQUEST(c) = fm::R_CHANGE;
                      // The export reads the branch, number and signatories from the state this
                      // dialog fills, so it runs only after the dialog is completed.
                      if (F12AF3(c, employee, &w) != fm::RS_COMPLETED) return;
                      const ExportResult r = SD12_WRITE(c);
                      // Only a written file has a path to show; for the other results SD12_WRITE
                      // has already given its message.
                      if (r.result == Exported::Written) showExported(r.path);
                  },
                  false}};
    return d;
}

}  // namespace

int F12AF2(st::Context& ctx, const QString& employee, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    ui::TableUse useP(ctx.table<db::PAVAD>(), 0), useZ(ctx.table<db::ZIM14>(), 1);
    const QString top = scope(ctx, employee);
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Laikotarpis"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("F12AF2"));
    // Ends as a cancelled dialog, so F12SD_TARP stops before the list is touched.
    if (!w.prepare()) return fm::RS_CANCELLED;
    // The fields write straight into the running state, and F12SD_TARP takes the period from there
    // after the window closes.
    hr::HrState& m = hr::state();
    // Shows the numbered message and returns false, so that a check can refuse and explain in one
    // expression.
    auto refuse = [&ctx](int nr) {
        dlg::MSGF(ctx, nr, 1, 0);
        return false;
    };
    fm::Field from = fm::dateValue(QStringLiteral("Nuo"), &m.LAIK_PR, QStringLiteral("@d10.B")).named(QStringLiteral("LAIK_PR"));
    from.calendar(QStringLiteral("Pasirinkite datą"));
    // An empty date is stored as 0 and is refused.
    from.check = [&](st::Table&) { return m.LAIK_PR != 0 || refuse(1009); };
    fm::Field to = fm::dateValue(QStringLiteral("iki "), &m.LAIK_PAB, QStringLiteral("@d10.B")).named(QStringLiteral("LAIK_PAB"));
    to.calendar(QStringLiteral("Pasirinkite datą"));
    // The end is checked for being empty first, then against the start. Equal dates pass, giving a
    // period of one day.
    to.check = [&](st::Table&) {
        if (m.LAIK_PAB == 0) return refuse(1009);
        return m.LAIK_PAB >= m.LAIK_PR || refuse(4009);
    };
    w.build({fm::tab(QStringLiteral("Laikotarpis")), fm::note(top).named(QStringLiteral("SCOPE")), leaveKind(), from, to});
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    w.load();
    return w.run();
}

// The whole path of the notice: the period dialog, the collection, then the list window. A
// cancelled dialog returns before the collection has counted a use of QSD12, so there is nothing
// to give back on that path.
void F12SD_TARP(st::Context& ctx, const QString& employee, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    if (F12AF2(ctx, employee, parent) != fm::RS_COMPLETED) return;
    const hr::HrState& m = hr::state();
    const SD12Result r = F12SD_COLLECT(ctx, {m.AT_TIPAS, m.LAIK_PR, m.LAIK_PAB, staffNumber(employee)});
    switch (r.fill) {
        // Returns only when the list window is closed, so the station keeps the list for as long
        // as it is on screen.
        case SD12Fill::Written: F12SD(ctx, employee, parent); break;
        case SD12Fill::Empty: message(QStringLiteral("Klaida"), QStringLiteral("Nėra duomenų"), ui::Icon::Information); break;
        case SD12Fill::HeldElsewhere:
        case SD12Fill::Failed: message(QStringLiteral("Dėmesio!"), r.message, ui::Icon::Exclamation); break;
    }
    // The list's hold goes with its last use.
    ui::unuseTable(ctx.table<db::QSD12>());
}

int F12SD(st::Context& ctx, const QString& employee, QWidget* parent) {
    // The use of QSD12 counted here comes on top of the collection's, so the end of this function
    // does not yet let the list go; F12SD_TARP does that.
    ui::TableUse useK(ctx.table<db::KAL>(), 1), useM(ctx.table<db::MRM1>(), 1), useZ(ctx.table<db::ZIM14>(), 1),
        useQ(ctx.table<db::QSD12>(), 1), useP(ctx.table<db::PAVAD>(), 0);
    // The period dialog set a change request; the list window starts with none.
    fm::GLOBALREQUEST(ctx) = 0;
    ctx.table<db::QSD12>().clear();
    fm::BrowseWindow w(ctx, listDecl(employee), parent);
    w.setObjectName(QStringLiteral("F12SD"));
    return w.run();
}

void F12SD_F(st::Context& ctx, QWidget* parent) {
    // Read before anything else, because the choice between refusing and opening the form rests on
    // it.
    const int request = fm::GLOBALREQUEST(ctx);
    // The list shows what the collection found: rows go, none come or change.
    if (request == fm::R_INSERT || request == fm::R_CHANGE) {
        // Takes up the request without setting a response, so the list is not told of a completed
        // update. The warning is number 19 for an insert and 20 for a change.
        fm::Call call(ctx);
        ui::STANDARDWARNING(ctx, request == fm::R_INSERT ? 19 : 20);
        return;
    }
    ui::TableUse use(ctx.table<db::QSD12>(), 1);
    // Inserts and changes have been turned away above, so the form serves the remaining requests,
    // the delete among them. When prepare returns false, the update ends without the window being
    // run.
    fm::FormDecl d;
    d.table = &db::QSD12::decl();
    d.tableName = QStringLiteral("qsd12");
    d.title = QStringLiteral("Form qsd12");
    d.deleteBeforeOpen = true;
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("F12SD_F"));
    if (!w.prepare()) return;
    w.build({fm::tab(QStringLiteral("&1) General")), fm::number(&Q::TN, QStringLiteral("TN:"), QStringLiteral("@n_5")),
             fm::text(&Q::PVT, QStringLiteral("PVT:")),
             fm::number(&Q::ASM_KOD, QStringLiteral("ASM KOD:"), QStringLiteral("@n_11")),
             fm::text(&Q::SOC_SER, QStringLiteral("SOC SER:")),
             fm::number(&Q::SOC_NR, QStringLiteral("SOC NR:"), QStringLiteral("@n_8")), fm::date(&Q::NUO, QStringLiteral("NUO:")),
             fm::date(&Q::IKI, QStringLiteral("IKI:"))});
    w.load();
    w.run();
}

int F12AF3(st::Context& ctx, const QString& employee, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    ui::TableUse useP(ctx.table<db::PAVAD>(), 0), useZ(ctx.table<db::ZIM14>(), 1);
    const QString top = scope(ctx, employee);
    dlg::INI_K_P(ctx, 1, 2, 5, 6);
    // The signatory fields below edit these codes in place, and KEPURE later looks up the names
    // and positions for the header by them.
    app::Mem& m = app::mem();
    hr::HrState& hs = hr::state();
    // Set before the fields are loaded, so the window shows the stored branch and not one left in
    // the state by another window.
    hs.MIN_SKYR = storedBranch(ctx);
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Laikotarpis"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("F12AF3"));
    if (!w.prepare()) return fm::RS_CANCELLED;
    // An entry field bound to a string of the state. What is typed is cut to the same count that
    // sets the width: with 7 for the notice number, an eighth character is dropped.
    auto text = [](const QString& label, QString* v, int chars, const char* name) {
        return fm::value(
                   label, [v] { return *v; },
                   [v, chars](const QString& t) {
                       *v = t.left(chars);
                       return true;
                   })
            .named(QString::fromLatin1(name))
            .width(chars);
    };
    w.build({fm::tab(QStringLiteral("Pranešimas")), fm::note(top).named(QStringLiteral("SCOPE")),
             text(QStringLiteral("VSDFV skyrius:"), &hs.MIN_SKYR, 35, "MIN_SKYR"),
             text(QStringLiteral("Pranešimo numeris:"), &hs.PR_SD_NR, 7, "PR_SD_NR"), fm::note(QStringLiteral("Įmonės vadovas")),
             signatory(ctx, QStringLiteral("pareigos"), &m.KOD_PAR1, 37, "KOD_PAR1"),
             signatory(ctx, QStringLiteral("pavardė"), &m.KOD_PAV1, 38, "KOD_PAV1"), fm::note(QStringLiteral("Užpildė")),
             signatory(ctx, QStringLiteral("pareigos"), &m.KOD_PAR2, 37, "KOD_PAR2"),
             signatory(ctx, QStringLiteral("pavardė"), &m.KOD_PAV2, 38, "KOD_PAV2")});
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    w.load();
    const int r = w.run();
    // Stored only after a completed dialog, so a cancelled one leaves the saved branch alone. This
    // window has no phone field, so the stored phone is read and handed back, which keeps it
    // unchanged.
    if (r == fm::RS_COMPLETED) storeBranchAndPhone(ctx, hs.MIN_SKYR, storedPhone(ctx));
    return r;
}

}  // namespace hr::sodra
